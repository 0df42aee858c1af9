/*
 * Computes view geometry for zoom changes: the largest zoom that fits the sign, and the scroll
 * offset that keeps an anchor still on screen.
 */
#include "materials/view_zoom.h"

#include <cmath>

int fittingZoom(QSize sign, QSize room) {
  for (int zoom = 5; zoom > 1; --zoom) {
    if (sign.width() * zoom <= room.width() && sign.height() * zoom <= room.height()) return zoom;
  }
  return 1;
}

QPoint keptScroll(QPoint anchor, int oldZoom, int newZoom, QPoint oldScroll, QPoint oldPanelPos,
                  QPoint newPanelPos) {
  if (oldZoom < 1 || newZoom < 1) return oldScroll;
  // On screen the anchor sits at panel place + anchor - scroll; that stays put.
  const double scale = static_cast<double>(newZoom) / oldZoom;
  const QPoint moved(static_cast<int>(std::lround(anchor.x() * scale)),
                     static_cast<int>(std::lround(anchor.y() * scale)));
  // Anchor (100,50) going from zoom 2 to 4 scales to (200,100), so the scroll grows by (100,50)
  // plus the panel's own move.
  return oldScroll + (newPanelPos - oldPanelPos) + (moved - anchor);
}
