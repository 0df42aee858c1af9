// Picture method: a Windows bitmap stretched onto the material and cut to four colours.
#include <QFileInfo>

#include <algorithm>

#include "base/gbk.h"
#include "materials/bitmap_file.h"
#include "materials/bitmap_stretch.h"
#include "materials/dot_cells.h"
#include "materials/material.h"
#include "materials/picture_path.h"
#include "materials/render_methods.h"
#include "materials/renderer.h"

namespace {

// Red over the threshold lights red, green or blue lights green, both yellow;
// all three over it is white, which stays off.
Dot dotOfPixel(QRgb pixel) {
  const bool r = qRed(pixel) > 98, g = qGreen(pixel) > 98, b = qBlue(pixel) > 98;
  if (r && g && b) return dotOff;
  if (r) return (g || b) ? dotYellow : dotRed;
  return (g || b) ? dotGreen : dotOff;
}

}  // namespace

std::optional<QImage> renderPicture(const Tobj& m, const RenderContext& ctx) {
  // A name that leads out of the picture folder draws nothing, like a missing file.
  const QString path = picturePath(ctx.pictureFolder, m.content);
  if (path.isEmpty() || !QFileInfo(path).isFile()) return std::nullopt;
  const QImage picture = readBitmap(path);
  if (picture.isNull()) return std::nullopt;

  if (m.width <= 0 || m.height <= 0) return QImage();
  // The picture is stretched onto the material's whole size, but only the
  // corner that a sign can show is computed: huge sizes cost no memory.
  const int w = std::min(m.width, kMaxImageDots), h = std::min(m.height, kMaxImageDots);
  const QImage stretched = stretchAnd(picture, m.width, m.height, QRect(0, 0, w, h));
  if (stretched.isNull()) return std::nullopt;

  DotGrid grid(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(stretched.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const Dot dot = dotOfPixel(line[x]);
      grid.set(x, y, ctx.colourType == 0 && dot != dotOff ? dotRed : dot);
    }
  }
  return drawDotGrid(grid, ctx.zoom);
}
