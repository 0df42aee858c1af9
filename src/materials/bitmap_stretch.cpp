#include "materials/bitmap_stretch.h"

#include <vector>

namespace {

// For every target index along one axis, the first and one-past-last source
// index that fall on it. Enlarging gives runs of one source pixel each.
struct Runs {
  std::vector<int> first, last;
};

Runs runsOf(int source, int target) {
  Runs runs;
  runs.first.resize(target);
  runs.last.resize(target);
  if (target >= source) {
    for (int t = 0; t < target; ++t) {
      const int s = static_cast<int>(static_cast<long long>(t) * source / target);
      runs.first[t] = s;
      runs.last[t] = s + 1;
    }
  } else {
    for (int t = 0; t < target; ++t) {
      runs.first[t] = static_cast<int>((static_cast<long long>(t) * source + target - 1) / target);
      runs.last[t] = static_cast<int>((static_cast<long long>(t + 1) * source + target - 1) / target);
    }
  }
  return runs;
}

}  // namespace

QImage stretchAnd(const QImage& picture, int width, int height) {
  if (picture.isNull() || width <= 0 || height <= 0) return QImage();
  const QImage source = picture.convertToFormat(QImage::Format_RGB32);
  const Runs columns = runsOf(source.width(), width);
  const Runs rows = runsOf(source.height(), height);

  // Across first, then down: AND is order-free, so the two passes give the
  // same result as combining each block at once.
  std::vector<QRgb> across(static_cast<size_t>(width) * source.height());
  for (int sy = 0; sy < source.height(); ++sy) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
    QRgb* out = across.data() + static_cast<size_t>(sy) * width;
    for (int t = 0; t < width; ++t) {
      QRgb value = 0xFFFFFFFFu;
      for (int s = columns.first[t]; s < columns.last[t]; ++s) value &= in[s];
      out[t] = value;
    }
  }

  QImage result(width, height, QImage::Format_RGB32);
  if (result.isNull()) return QImage();
  for (int t = 0; t < height; ++t) {
    auto* out = reinterpret_cast<QRgb*>(result.scanLine(t));
    for (int x = 0; x < width; ++x) out[x] = 0xFFFFFFFFu;
    for (int s = rows.first[t]; s < rows.last[t]; ++s) {
      const QRgb* in = across.data() + static_cast<size_t>(s) * width;
      for (int x = 0; x < width; ++x) out[x] &= in[x];
    }
    for (int x = 0; x < width; ++x) out[x] |= 0xFF000000u;  // RGB32 keeps alpha opaque
  }
  return result;
}
