// One step of dragging a material on a full project: 9 pages of 100
// materials, zoom 5. The step is the editor's drag and, in the second
// benchmark, the repaint of the current page that follows it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "app/editor.h"
#include "base/gbk.h"
#include "base/operator.h"
#include "materials/canvas_painter.h"

namespace {

constexpr int kPages = 9;
constexpr int kPerPage = 100;
constexpr int kZoom = 5;
constexpr int kSignWidth = 256, kSignHeight = 128;

class SilentOperator : public Operator {
 public:
  void message(const QString&, const QString&) override {}
  Answer question(const QString&, const QString&, Buttons) override { return Answer::Cancel; }
  QString openFile(const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
  void progress(const QString&, int) override {}
  void progressHide() override {}
};

// Mostly texts, every fourth a table, every tenth a numeric variable.
MaterialBlock blockOf(int page, int i) {
  MaterialBlock b;
  b.pageWord = page;
  const int n = (page - 1) * kPerPage + i + 1;
  b.x = (i * 37) % (kSignWidth - 48);
  b.y = (i * 13) % (kSignHeight - 16);
  b.width = 48;
  b.height = 16;
  if (i % 4 == 0) {
    b.name = gbk::encode(QStringLiteral("表格%1").arg(n));
    b.code = "2210";
    b.content = "10,10,10,10;8,8";
  } else if (i % 10 == 1) {
    b.name = gbk::encode(QStringLiteral("数值变量%1").arg(n));
    b.code = "7101";
    b.content = "123";
  } else {
    b.name = gbk::encode(QStringLiteral("字符%1").arg(n));
    b.code = QByteArray("11") + char('0' + i % 5) + char('0' + i % 3);
    b.content = gbk::encode(QStringLiteral("温度%1 ℃").arg(n));
  }
  return b;
}

struct DragFixture {
  SilentOperator op;
  Editor editor{op};
  Tobj* dragged = nullptr;
  QPoint press;

  DragFixture() {
    Canvas& c = editor.canvas;
    c.zoom = kZoom;
    c.signWidth = kSignWidth;
    c.signHeight = kSignHeight;
    c.colourType = 1;
    editor.pageCount = kPages;
    editor.tree.rebuild(kPages, 1);
    for (int page = 1; page <= kPages; ++page)
      for (int i = 0; i < kPerPage; ++i) editor.createMaterial(blockOf(page, i));
    c.stackingPass();
    editor.tree.select(editor.tree.pageNode(1));
    dragged = editor.canvas.find(gbk::encode(QStringLiteral("字符3")));
    press = dragged->box.center();
    editor.pressMaterial(dragged, press);
  }
  // Alternates between two pointer positions so that every step moves the material.
  void step(int64_t i) { editor.dragMaterial(press + QPoint(i & 1 ? 24 : 40, 8)); }
};

// The canvas panel as the frame paints it.
void paintPanel(const Canvas& c, QImage& panel) {
  QPainter p(&panel);
  paintCanvasPanel(p, c, QPoint(0, 0));
}

void BM_DragStep(benchmark::State& state) {
  DragFixture f;
  int64_t i = 0;
  for (auto _ : state) {
    f.step(i++);
    benchmark::DoNotOptimize(f.dragged->box);
  }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_DragStepAndRepaint(benchmark::State& state) {
  DragFixture f;
  QImage panel(f.editor.canvas.panelSize(), QImage::Format_RGB32);
  int64_t i = 0;
  for (auto _ : state) {
    f.step(i++);
    paintPanel(f.editor.canvas, panel);
    benchmark::DoNotOptimize(panel.constBits());
  }
  state.counters["materials"] = kPages * kPerPage;
}
BENCHMARK(BM_DragStepAndRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
