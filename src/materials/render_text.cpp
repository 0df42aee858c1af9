// Text method: texts, time fields and the character, numeric and label variables.
#include <algorithm>

#include "base/gbk.h"
#include "materials/box_dots.h"
#include "materials/dot_cells.h"
#include "materials/font_faces.h"
#include "materials/material.h"
#include "materials/render_methods.h"
#include "materials/renderer.h"
#include "materials/text_layout.h"

namespace {

constexpr int kMaxPadding = 27;

// A numeric variable set to right alignment without decimal places is padded
// with blanks in front so that its value ends near the right edge.
QByteArray paddedContent(const Tobj& m) {
  if (m.kind() != '7') return m.content;
  const int format = m.codeAt(5) - '0';
  if (format / 4 != 1) return m.content;
  const char sizeDigit = m.codeAt(4);
  if (sizeDigit < '0' || sizeDigit > '7') return m.content;
  const int halfCell = cellHeightOfDigit(sizeDigit) / 2;
  const int columns = m.width / halfCell;
  if (columns <= m.content.size()) return m.content;
  const int blanks = std::min<qsizetype>(columns - m.content.size(), kMaxPadding);
  return QByteArray(blanks, ' ') + m.content;
}

}  // namespace

std::optional<QImage> renderText(const Tobj& m, const RenderContext& ctx, int litDot) {
  const QString text = gbk::decode(paddedContent(m));
  const int cellHeight = cellHeightOfDigit(m.codeAt(4));
  const TextLayout layout = layOutText(text, cellHeight);

  const int width = std::min(layout.width, kMaxImageDots);
  if (width <= 0) return QImage();

  // Box by box, as one painter drawing the whole text clipped box by box would.
  DotGrid grid(width, cellHeight);
  const Dot lit = static_cast<Dot>(litDot);
  for (const TextBox& box : layout.boxes) {
    if (box.x >= width) break;
    const auto dots = boxDots(m.codeAt(3), cellHeight, box);
    const int columns = std::min(box.width, width - box.x);
    for (int y = 0; y < cellHeight; ++y) {
      const std::uint8_t* row = dots->lit.data() + static_cast<size_t>(y) * box.width;
      for (int x = 0; x < columns; ++x) {
        if (row[x]) grid.set(box.x + x, y, lit);
      }
    }
  }
  return drawDotGrid(grid, ctx.zoom);
}
