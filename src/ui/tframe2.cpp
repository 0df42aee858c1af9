/*
 * Shows the editor's canvas on a grey frame and turns mouse input into editor calls in panel
 * coordinates, which is why each mouse handler first subtracts panelPos_. A press asks the editor
 * what was hit and records in drag_ whether a material drag or a handle drag began. Moves with the
 * left button held and the following release go to the matching editor calls, and the release
 * resets drag_. Moves without the left button only set the resize cursor over a handle.
 */
#include "ui/tframe2.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "app/editor.h"
#include "materials/canvas_painter.h"

namespace {

const QColor kFrameGrey(128, 128, 128);

// The two diagonal pairs share a cursor, the top and bottom handles take the vertical one, and
// every other handle falls to the horizontal one.
Qt::CursorShape cursorOf(Handle h) {
  switch (h) {
    case Handle::tl:
    case Handle::br: return Qt::SizeFDiagCursor;
    case Handle::tr:
    case Handle::bl: return Qt::SizeBDiagCursor;
    case Handle::tt:
    case Handle::bb: return Qt::SizeVerCursor;
    default: return Qt::SizeHorCursor;
  }
}

}  // namespace

TFrame2::TFrame2(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("pmk"));
  setMouseTracking(true);
  // The grey fill in paintEvent covers the whole widget, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Centres the panel horizontally and places it a third of the way down the spare space; a 1000x700
// frame with a 600x400 panel gives (200, 100). The minimum size makes an enclosing scroll area
// scroll rather than squeeze the frame, and max(0) covers sizes before that takes effect.
void TFrame2::centrePanel() {
  const QSize panel = editor_.canvas.panelSize();
  setMinimumSize(panel);
  const int spareW = std::max(0, width() - panel.width());
  const int spareH = std::max(0, height() - panel.height());
  // A third of the way down, not half.
  panelPos_ = QPoint(spareW / 2, spareH / 3);
  update();
}

void TFrame2::resizeEvent(QResizeEvent*) { centrePanel(); }

void TFrame2::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setClipRect(e->rect());
  p.fillRect(rect(), kFrameGrey);
  paintCanvasPanel(p, editor_.canvas, panelPos_);
  // The corner marker at the canvas's bottom-right corner.
  const QSize panel = editor_.canvas.panelSize();
  p.fillRect(QRect(panelPos_ + QPoint(panel.width(), panel.height()), QSize(4, 4)), QColor(64, 64, 64));
}

// A right press on a material still goes through press(), but starts no drag: the material is
// released at once and the menu opens, as it does for the panel or the frame.
void TFrame2::mousePressEvent(QMouseEvent* e) {
  const QPoint point = e->position().toPoint() - panelPos_;
  const CanvasHit hit = editor_.press(point);
  const bool right = e->button() == Qt::RightButton;
  drag_ = Drag::None;
  switch (hit.kind) {
    case CanvasHit::Kind::Handle:
      drag_ = Drag::Handle;
      return;
    case CanvasHit::Kind::Material:
      if (!right) {
        drag_ = Drag::Material;
        return;
      }
      editor_.releaseMaterial();
      break;
    case CanvasHit::Kind::Panel:
    case CanvasHit::Kind::Frame:
      break;
  }
  if (right) openContextMenu(e->globalPosition().toPoint());
}

void TFrame2::mouseMoveEvent(QMouseEvent* e) {
  const QPoint point = e->position().toPoint() - panelPos_;
  if (e->buttons() & Qt::LeftButton) {
    if (drag_ == Drag::Material) editor_.dragMaterial(point);
    else if (drag_ == Drag::Handle) editor_.dragHandle(point);
    return;
  }
  if (auto h = editor_.canvas.handleAt(point)) setCursor(cursorOf(*h));
  else unsetCursor();
}

void TFrame2::mouseReleaseEvent(QMouseEvent*) {
  if (drag_ == Drag::Material) editor_.releaseMaterial();
  else if (drag_ == Drag::Handle) editor_.releaseHandle();
  drag_ = Drag::None;
}

void TFrame2::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint point = e->position().toPoint() - panelPos_;
  if (Tobj* m = editor_.canvas.materialAt(point)) emit materialDoubleClicked(m);
}

void TFrame2::openContextMenu(QPoint globalPos) {
  if (!pomenu_) return;
  emit contextMenuOpening();
  pomenu_->popup(globalPos);
}
