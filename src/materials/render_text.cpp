// Text method: texts, time fields and the character, numeric and label variables.
#include <QPainter>

#include <algorithm>

#include "base/gbk.h"
#include "materials/cell_font.h"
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
  const CellFont font = cellFont(m.codeAt(3), cellHeight);
  const TextLayout layout = layOutText(text, cellHeight);

  const int width = std::min(layout.width, kMaxImageDots);
  if (width <= 0) return QImage();

  QImage surface(width, cellHeight, QImage::Format_RGB32);
  if (surface.isNull()) return QImage();
  surface.fill(Qt::white);
  {
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    drawTextLayout(painter, layout, font, cellHeight);
  }

  DotGrid grid(width, cellHeight);
  const Dot lit = static_cast<Dot>(litDot);
  for (int y = 0; y < cellHeight; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if ((line[x] & 0x00FFFFFFu) != 0x00FFFFFFu) grid.set(x, y, lit);
    }
  }
  return drawDotGrid(grid, ctx.zoom);
}
