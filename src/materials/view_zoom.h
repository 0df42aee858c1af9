#pragma once
// Where a zoom change leaves the view of the canvas.
#include <QPoint>
#include <QSize>

// The largest zoom 1..5 at which the whole sign fits into room (screen
// pixels); 1 when even that does not fit.
int fittingZoom(QSize sign, QSize room);

// The scroll offset after a zoom change that keeps an anchor under the same
// place of the view. The anchor is given in panel pixels at the old zoom;
// the panel's place in the scrolled frame may move with the zoom (it is
// centred while smaller than the view). The caller clamps to its range.
QPoint keptScroll(QPoint anchor, int oldZoom, int newZoom, QPoint oldScroll, QPoint oldPanelPos,
                  QPoint newPanelPos);
