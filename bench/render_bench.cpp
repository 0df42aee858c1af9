// Rendering a page's worth of materials: texts at zoom 1 and 4, fitting a
// face to a cell height, and the download's page image with its bit-plane
// packing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "base/gbk.h"
#include "materials/cell_font.h"
#include "materials/material.h"
#include "materials/page_image.h"
#include "materials/renderer.h"

namespace {

constexpr int kMaterials = 100;
constexpr int kSignWidth = 256, kSignHeight = 128;

// Texts of every face and the smaller sizes, Chinese and ASCII mixed.
std::vector<Tobj> texts(int zoom) {
  std::vector<Tobj> all;
  for (int i = 0; i < kMaterials; ++i) {
    Tobj m;
    m.name = gbk::encode(QStringLiteral("字符%1").arg(i + 1));
    m.code = QByteArray("11") + char('0' + i % 5) + char('0' + i % 3) + "0000";
    m.content = gbk::encode(QStringLiteral("温度%1 ℃ OK").arg(i * 7));
    m.x = (i * 37) % (kSignWidth - 48);
    m.y = (i * 13) % (kSignHeight - 16);
    m.width = 48;
    m.height = 16;
    m.box = placementBox(m.x, m.y, m.width, m.height, zoom);
    all.push_back(m);
  }
  return all;
}

// Mostly texts, every fourth a table, as on a busy sign.
std::vector<Tobj> pageMaterials() {
  std::vector<Tobj> all = texts(1);
  for (int i = 0; i < kMaterials; i += 4) {
    all[i].name = gbk::encode(QStringLiteral("表格%1").arg(i + 1));
    all[i].code = "22100000";
    all[i].content = "10,10,10,10;8,8";
    all[i].width = 40;
    all[i].height = 16;
  }
  return all;
}

void BM_RenderTexts(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  std::vector<Tobj> materials = texts(zoom);
  const RenderContext ctx{zoom, 1, QString()};
  for (Tobj& m : materials) renderMaterial(m, ctx);  // warm the font cache
  for (auto _ : state) {
    for (Tobj& m : materials) renderMaterial(m, ctx);
    benchmark::DoNotOptimize(materials.back().image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kMaterials);
}
BENCHMARK(BM_RenderTexts)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Fitting a face to a cell height the first time it is asked for: each
// iteration takes a face and height not fitted before (heights 25 to 55,
// which no other benchmark here uses).
void BM_FitCellFont(benchmark::State& state) {
  int pair = 0;
  for (auto _ : state) {
    const CellFont font = cellFont(char('0' + pair % 5), 25 + pair / 5);
    benchmark::DoNotOptimize(font.ideographs.baseline);
    ++pair;
  }
}
BENCHMARK(BM_FitCellFont)->Iterations(5 * 31)->Unit(benchmark::kMillisecond);

void BM_ComposeFixedPage(benchmark::State& state) {
  std::vector<Tobj> materials = pageMaterials();
  std::vector<const Tobj*> order;
  for (const Tobj& m : materials) order.push_back(&m);
  const RenderContext ctx{1, 1, QString()};
  composeFixedPage(order, kSignWidth, kSignHeight, ctx);  // warm the font cache
  for (auto _ : state) {
    QImage page = composeFixedPage(order, kSignWidth, kSignHeight, ctx);
    benchmark::DoNotOptimize(page.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kMaterials);
}
BENCHMARK(BM_ComposeFixedPage)->Unit(benchmark::kMillisecond);

// The largest sign, dual colour, cut into blocks of 1024 pixels per plane.
void BM_PackLargestPage(benchmark::State& state) {
  constexpr int width = 1024, height = 480;
  QImage page(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) page.setPixel(x, y, (x ^ y) & 1 ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
  const int blockColumns = (8192 / height) / 8;
  for (auto _ : state) {
    qsizetype bytes = 0;
    for (int first = 0; first < width / 8; first += blockColumns) {
      const int columns = std::min(blockColumns, width / 8 - first);
      bytes += packBlock(page, first, columns, height, 2).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_PackLargestPage)->Unit(benchmark::kMillisecond);

}  // namespace
