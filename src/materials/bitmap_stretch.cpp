#include "materials/bitmap_stretch.h"

#include <vector>

namespace {

// For `count` target indices from `from` on along one axis, the first and
// one-past-last source index that fall on each. Enlarging gives runs of one
// source pixel each.
struct Runs {
  std::vector<int> first, last;
};

Runs runsOf(int source, int target, int from, int count) {
  Runs runs;
  runs.first.resize(static_cast<size_t>(count));
  runs.last.resize(static_cast<size_t>(count));
  const long long s = source, n = target;
  for (int i = 0; i < count; ++i) {
    const long long t = from + i;
    if (target >= source) {
      runs.first[i] = static_cast<int>(t * s / n);
      runs.last[i] = runs.first[i] + 1;
    } else {
      runs.first[i] = static_cast<int>((t * s + n - 1) / n);
      runs.last[i] = static_cast<int>(((t + 1) * s + n - 1) / n);
    }
  }
  return runs;
}

}  // namespace

QImage stretchAnd(const QImage& picture, int width, int height, QRect part) {
  if (picture.isNull() || width <= 0 || height <= 0) return QImage();
  const QRect target(0, 0, width, height);
  part = part.isNull() ? target : part.intersected(target);
  if (part.isEmpty()) return QImage();
  const QImage source = picture.convertToFormat(QImage::Format_RGB32);
  const Runs columns = runsOf(source.width(), width, part.left(), part.width());
  const Runs rows = runsOf(source.height(), height, part.top(), part.height());

  QImage result(part.size(), QImage::Format_RGB32);
  if (result.isNull()) return QImage();
  // Across first, then down: AND is order-free, so the two passes give the
  // same result as combining each block at once. Runs go down the source in
  // order, so one source row combined across is kept while rows repeat.
  std::vector<QRgb> across(static_cast<size_t>(part.width()));
  int acrossRow = -1;
  for (int t = 0; t < part.height(); ++t) {
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(t));
    for (int x = 0; x < part.width(); ++x) out[x] = 0xFFFFFFFFu;
    for (int s = rows.first[t]; s < rows.last[t]; ++s) {
      if (s != acrossRow) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(s));
        for (int x = 0; x < part.width(); ++x) {
          QRgb value = 0xFFFFFFFFu;
          for (int c = columns.first[x]; c < columns.last[x]; ++c) value &= in[c];
          across[x] = value;
        }
        acrossRow = s;
      }
      for (int x = 0; x < part.width(); ++x) out[x] &= across[x];
    }
    for (int x = 0; x < part.width(); ++x) out[x] |= 0xFF000000u;  // RGB32 keeps alpha opaque
  }
  return result;
}
