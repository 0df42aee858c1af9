#include "materials/canvas_painter.h"

#include <QPainter>

#include "materials/canvas.h"
#include "materials/material_image.h"

namespace {

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);
const QColor kLockColour(255, 200, 0);

// A padlock of 7 x 9 screen pixels on a black backing, inside the box's
// top-right corner: the same size at every zoom.
void paintLockMark(QPainter& p, const QRect& box) {
  const QPoint at(box.right() - 8, box.top() + 2);
  p.fillRect(QRect(at - QPoint(1, 1), QSize(9, 11)), Qt::black);
  p.fillRect(QRect(at.x() + 2, at.y(), 3, 1), kLockColour);      // shackle top
  p.fillRect(QRect(at.x() + 1, at.y() + 1, 1, 3), kLockColour);  // shackle sides
  p.fillRect(QRect(at.x() + 5, at.y() + 1, 1, 3), kLockColour);
  p.fillRect(QRect(at.x(), at.y() + 4, 7, 5), kLockColour);      // body
  p.fillRect(QRect(at.x() + 3, at.y() + 5, 1, 2), Qt::black);    // keyhole
}

}  // namespace

void paintCanvasPanel(QPainter& p, const Canvas& c, QPoint origin) {
  const QRect panel(origin, c.panelSize());
  p.save();
  p.fillRect(panel, Qt::black);
  p.setClipRect(panel, Qt::IntersectClip);
  for (const Tobj* m : c.stackingOrder()) {
    if (!m->visible) continue;
    const QRect box = m->box.translated(origin);
    p.fillRect(box, Qt::black);
    // The picture area inside the one-pixel border strips shows the image
    // unscaled from its top-left corner, clipped to the area.
    const QRect pic = box.adjusted(1, 1, -1, -1);
    // Images are drawn on first use: only those the paint can show.
    if (pic.isValid() && p.clipBoundingRect().intersects(pic)) {
      const QImage& image = drawnImage(*m);
      if (!image.isNull()) {
        p.save();
        p.setClipRect(pic, Qt::IntersectClip);
        p.drawImage(pic.topLeft(), image);
        p.restore();
      }
    }
    const QColor strip = m->pressed ? QColor(Qt::white) : (m->isVariable() ? kBlue : kNavy);
    p.fillRect(QRect(box.left(), box.top(), box.width(), 1), strip);
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), strip);
    p.fillRect(QRect(box.left(), box.top(), 1, box.height()), strip);
    p.fillRect(QRect(box.right(), box.top(), 1, box.height()), strip);
    if (m->isLocked()) paintLockMark(p, box);
  }
  p.restore();
  if (c.handlesVisible()) {
    for (int h = 0; h < 8; ++h) p.fillRect(c.handleRect(static_cast<Handle>(h)).translated(origin), Qt::white);
  }
}
