// A locked material carries a small lock mark on the canvas, the same at every zoom.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "materials/canvas.h"
#include "materials/canvas_painter.h"

namespace {

class LockMark : public ::testing::TestWithParam<int> {};

TEST_P(LockMark, ShowsOnLockedMaterialsOnly) {
  const int zoom = GetParam();
  Canvas c;
  c.zoom = zoom;
  c.signWidth = 128;
  c.signHeight = 64;
  const auto add = [&c](int x, int lock) {
    auto m = std::make_unique<Tobj>();
    m->x = x;
    m->y = 8;
    m->width = 48;
    m->height = 16;
    m->lock = lock;
    m->code = "1101";
    c.place(*m);
    return c.add(std::move(m));
  };
  const Tobj* locked = add(0, 1);
  const Tobj* free = add(64, 0);
  const Tobj* lockTwo = add(64, 2);  // only 1 locks
  c.deselect();
  QImage panel(c.panelSize(), QImage::Format_RGB32);
  {
    QPainter p(&panel);
    paintCanvasPanel(p, c, QPoint(0, 0));
  }
  // The middle of the padlock's body, 7 screen pixels in from the right edge.
  const auto bodyOf = [](const Tobj* m) { return QPoint(m->box.right() - 7, m->box.top() + 8); };
  const QColor lockColour(255, 200, 0);
  EXPECT_EQ(panel.pixelColor(bodyOf(locked)), lockColour);
  EXPECT_NE(panel.pixelColor(bodyOf(free)), lockColour);
  EXPECT_NE(panel.pixelColor(bodyOf(lockTwo)), lockColour);
}

INSTANTIATE_TEST_SUITE_P(Canvas, LockMark, ::testing::Values(1, 3, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Zoom" + std::to_string(info.param);
                         });

}  // namespace
