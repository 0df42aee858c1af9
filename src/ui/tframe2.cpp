#include "ui/tframe2.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "app/editor.h"

namespace {

const QColor kFrameGrey(128, 128, 128);
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 255);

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
  setAttribute(Qt::WA_OpaquePaintEvent);
}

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
  const Canvas& c = editor_.canvas;
  const QRect panel(panelPos_, c.panelSize());
  p.fillRect(panel, Qt::black);
  p.setClipRect(panel.intersected(e->rect()));
  for (const Tobj* m : c.stackingOrder()) {
    if (!m->visible) continue;
    const QRect box = m->box.translated(panelPos_);
    p.fillRect(box, Qt::black);
    // The picture area inside the one-pixel border strips shows the image
    // unscaled from its top-left corner, clipped to the area.
    const QRect pic = box.adjusted(1, 1, -1, -1);
    if (pic.isValid() && !m->image.isNull()) {
      p.save();
      p.setClipRect(pic.intersected(panel), Qt::IntersectClip);
      p.drawImage(pic.topLeft(), m->image);
      p.restore();
    }
    const QColor strip = m->pressed ? QColor(Qt::white) : (m->isVariable() ? kBlue : kNavy);
    p.fillRect(QRect(box.left(), box.top(), box.width(), 1), strip);
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), strip);
    p.fillRect(QRect(box.left(), box.top(), 1, box.height()), strip);
    p.fillRect(QRect(box.right(), box.top(), 1, box.height()), strip);
  }
  p.setClipRect(e->rect());
  if (c.handlesVisible()) {
    for (int h = 0; h < 8; ++h) {
      p.fillRect(c.handleRect(static_cast<Handle>(h)).translated(panelPos_), Qt::white);
    }
  }
  // The corner marker at the canvas's bottom-right corner.
  const QPoint corner = panel.topLeft() + QPoint(panel.width(), panel.height());
  p.fillRect(QRect(corner, QSize(4, 4)), QColor(64, 64, 64));
}

Tobj* TFrame2::materialAt(QPoint point) const {
  const auto& objs = editor_.canvas.materials();
  for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
    if ((*it)->visible && (*it)->box.contains(point)) return it->get();
  }
  return nullptr;
}

std::optional<Handle> TFrame2::handleAt(QPoint point) const {
  const Canvas& c = editor_.canvas;
  if (!c.handlesVisible()) return std::nullopt;
  for (int h = 0; h < 8; ++h) {
    if (c.handleRect(static_cast<Handle>(h)).contains(point)) return static_cast<Handle>(h);
  }
  return std::nullopt;
}

void TFrame2::mousePressEvent(QMouseEvent* e) {
  const QPoint point = e->position().toPoint() - panelPos_;
  drag_ = Drag::None;
  if (auto h = handleAt(point)) {
    editor_.pressHandle(*h, point);
    drag_ = Drag::Handle;
  } else if (Tobj* m = materialAt(point)) {
    editor_.pressMaterial(m, point);
    drag_ = Drag::Material;
    if (e->button() == Qt::RightButton) {
      drag_ = Drag::None;
      editor_.releaseMaterial();
      openContextMenu(e->globalPosition().toPoint());
    }
  } else if (QRect(QPoint(0, 0), editor_.canvas.panelSize()).contains(point)) {
    editor_.pressPanel();
    if (e->button() == Qt::RightButton) openContextMenu(e->globalPosition().toPoint());
  } else {
    editor_.pressFrame();
    if (e->button() == Qt::RightButton) openContextMenu(e->globalPosition().toPoint());
  }
}

void TFrame2::mouseMoveEvent(QMouseEvent* e) {
  const QPoint point = e->position().toPoint() - panelPos_;
  if (e->buttons() & Qt::LeftButton) {
    if (drag_ == Drag::Material) editor_.dragMaterial(point);
    else if (drag_ == Drag::Handle) editor_.dragHandle(point);
    return;
  }
  if (auto h = handleAt(point)) setCursor(cursorOf(*h));
  else unsetCursor();
}

void TFrame2::mouseReleaseEvent(QMouseEvent*) {
  if (drag_ == Drag::Material) editor_.releaseMaterial();
  else if (drag_ == Drag::Handle) editor_.releaseHandle();
  drag_ = Drag::None;
}

void TFrame2::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint point = e->position().toPoint() - panelPos_;
  if (Tobj* m = materialAt(point)) emit materialDoubleClicked(m);
}

void TFrame2::openContextMenu(QPoint globalPos) {
  if (!pomenu_) return;
  emit contextMenuOpening();
  pomenu_->popup(globalPos);
}
