// Ruled methods: tables and dynamic borders, lines one dot wide.
#include <algorithm>
#include <vector>

#include "materials/dot_cells.h"
#include "materials/material.h"
#include "materials/render_methods.h"
#include "materials/renderer.h"

namespace {

// Numbers beyond this are far outside any sign; the cap keeps sums from overflowing.
constexpr long long kMaxCellSize = 1 << 20;

// One list of column widths or row heights, read as the running sums it gives.
struct Ruling {
  long long total = 0;
  std::vector<bool> boundary;  // lit line at index i (running sum - 1), within the drawn span

  bool at(int i) const { return i >= 0 && i < static_cast<int>(boundary.size()) && boundary[i]; }
};

// Comma-separated sizes; an empty part is one cell of size 0, and so is every
// item that is not a number.
Ruling readRuling(const QByteArray& part) {
  std::vector<long long> sums;
  long long sum = 0;
  for (const QByteArray& item : part.split(',')) {
    bool ok = false;
    const long long size = std::clamp(item.toLongLong(&ok), -kMaxCellSize, kMaxCellSize);
    sum += ok ? size : 0;
    sums.push_back(sum - 1);
  }
  Ruling ruling;
  ruling.total = sum;
  ruling.boundary.assign(static_cast<size_t>(std::clamp<long long>(sum, 0, kMaxImageDots)), false);
  for (long long b : sums) {
    if (b >= 0 && b < static_cast<long long>(ruling.boundary.size())) ruling.boundary[b] = true;
  }
  return ruling;
}

struct Rulings {
  Ruling columns, rows;
  int width() const { return static_cast<int>(columns.boundary.size()); }
  int height() const { return static_cast<int>(rows.boundary.size()); }
};

// Columns before the first ";", rows after it; without one, all is rows.
Rulings readRulings(const QByteArray& content) {
  const qsizetype split = content.indexOf(';');
  Rulings rulings;
  rulings.columns = readRuling(split < 0 ? QByteArray() : content.left(split));
  rulings.rows = readRuling(split < 0 ? content : content.mid(split + 1));
  return rulings;
}

}  // namespace

QByteArray ownSizeText(const Tobj& m, int zoom) {
  return QByteArray::number(m.box.width() / zoom) + ';' + QByteArray::number(m.box.height() / zoom);
}

std::optional<QImage> renderTable(const Tobj& m, const RenderContext& ctx, int litDot) {
  // An empty table is one cell of its own size; its content stays empty.
  const Rulings r = readRulings(m.content.isEmpty() ? ownSizeText(m, ctx.zoom) : m.content);
  const int w = r.width(), h = r.height();
  const long long lastX = r.columns.total - 1, lastY = r.rows.total - 1;
  DotGrid grid(w, h);
  const Dot lit = static_cast<Dot>(litDot);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x == 0 || y == 0 || x == lastX || y == lastY || r.columns.at(x) || r.rows.at(y)) {
        grid.set(x, y, lit);
      }
    }
  }
  return drawDotGrid(grid, ctx.zoom);
}

std::optional<QImage> renderDynamicBorder(Tobj& m, const RenderContext& ctx, int litDot) {
  m.content = ownSizeText(m, ctx.zoom);
  const Rulings r = readRulings(m.content);
  const int w = r.width(), h = r.height();
  const long long W = r.columns.total, H = r.rows.total;

  // Position 5: side (0 outer, 1 inner: lines inset by 4) + 4 x style (0 single, 1 double).
  // Read by its character code 0..255, so a byte above 127 counts as large, not negative.
  const int d = static_cast<unsigned char>(m.codeAt(5)) - '0';
  const int inset = (d % 4) * 4;
  const int second = d / 4;

  DotGrid grid(w, h);
  const Dot lit = static_cast<Dot>(litDot);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool line = x == inset || x == inset + second || y == 0 || y == second ||
                        x == W - 1 - inset || x == W - 1 - inset - second || y == H - 1 ||
                        y == H - 1 - second || r.columns.at(x) || r.rows.at(y);
      const bool outside = x < inset || W - x <= inset;
      if (line && !outside) grid.set(x, y, lit);
    }
  }
  return drawDotGrid(grid, ctx.zoom);
}
