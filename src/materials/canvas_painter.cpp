#include "materials/canvas_painter.h"

#include <QPainter>

#include "materials/canvas.h"
#include "materials/material_image.h"

namespace {

const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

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
  }
  p.restore();
  if (c.handlesVisible()) {
    for (int h = 0; h < 8; ++h) p.fillRect(c.handleRect(static_cast<Handle>(h)).translated(origin), Qt::white);
  }
}
