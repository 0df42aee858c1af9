// Stretching a picture onto a picture material: the cost follows the part of
// the material that is drawn, not the material's size. Compare the huge
// material's time with the one of its drawn size.
#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>

#include "materials/bitmap_stretch.h"
#include "materials/renderer.h"

namespace {

QImage photo() {
  QImage image(640, 480, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 7, y * 3, (x ^ y) & 0xFF));
  return image;
}

// range(0): the material's side in dots; the drawn part is its first
// kMaxImageDots dots on each axis.
void BM_StretchOntoMaterial(benchmark::State& state) {
  const QImage picture = photo();
  const int side = static_cast<int>(state.range(0));
  const int drawn = std::min(side, kMaxImageDots);
  for (auto _ : state) {
    QImage part = stretchAnd(picture, side, side, QRect(0, 0, drawn, drawn));
    benchmark::DoNotOptimize(part.constBits());
  }
}
BENCHMARK(BM_StretchOntoMaterial)->Arg(2048)->Arg(65535)->Unit(benchmark::kMillisecond);

// Shrinking: every source dot is combined once, whatever the target.
void BM_ShrinkOntoMaterial(benchmark::State& state) {
  const QImage picture = photo().scaled(4000, 3000);
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    QImage part = stretchAnd(picture, side, side, QRect(0, 0, side, side));
    benchmark::DoNotOptimize(part.constBits());
  }
}
BENCHMARK(BM_ShrinkOntoMaterial)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
