/*
 * Keeps the editor's materials back to front in a StackingOrder and turns mouse gestures on the
 * panel into changes to the selected material's on-canvas box. A box is in screen pixels: place
 * derives it from the record's x, y, width and height at the current zoom, and writeRecord derives
 * the record back by integer division. A gesture runs press, then drag, then release. The press
 * stores where it began, the drag moves from that point, and release ends the press. applyZoom
 * re-places and re-renders everything, then selects again so the handles follow.
 */
#include "materials/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "base/gbk.h"
#include "materials/material_image.h"
#include "materials/renderer.h"

namespace {

// Encoded once on first use, so names are matched as GBK bytes. dragMaterial looks for the time
// prefix anywhere in the name. dragHandle compares each prefix with the name's first four bytes,
// which are two GBK characters.
const QByteArray& timePrefix() {
  static const QByteArray bytes = gbk::encode(QStringLiteral("时间"));
  return bytes;
}
const QByteArray& tablePrefix() {
  static const QByteArray bytes = gbk::encode(QStringLiteral("表格"));
  return bytes;
}
const QByteArray& picturePrefix() {
  static const QByteArray bytes = gbk::encode(QStringLiteral("图片"));
  return bytes;
}

// Time fields keep their left edge and width on multiples of 8 sign pixels.
int toMultipleOf8(int v) { return v / 8 * 8; }

// Caps in sign pixels on the size a handle drag can give. Table and picture materials are exempt.
constexpr int kMaxHandleWidth = 2040;
constexpr int kMaxHandleHeight = 255;

}  // namespace

// Raw pointers in the list's order, valid only until their material is destroyed.
std::vector<const Tobj*> Canvas::stackingOrder() const {
  const auto& materials = order_.list();
  std::vector<const Tobj*> order;
  order.reserve(materials.size());
  for (const auto& m : materials) order.push_back(m.get());
  return order;
}

Tobj* Canvas::add(std::unique_ptr<Tobj> m) {
  // Id 0 means none and gets one more than the highest id seen so far. An explicit id raises
  // lastId_, so adding id 5 and then an id-less material gives 6.
  if (m->id == 0) m->id = ++lastId_;
  lastId_ = std::max(lastId_, m->id);
  selected_ = m.get();
  order_.append(std::move(m));
  return selected_;
}

void Canvas::destroy(Tobj* m) {
  // Deselect first so selected_ never points at the erased material.
  if (selected_ == m) deselect();
  order_.erase(m);
}

void Canvas::destroyAll() {
  deselect();
  order_.clear();
}

Tobj* Canvas::find(const QByteArray& name) const {
  for (const auto& m : order_.list()) {
    if (m->name == name) return m.get();
  }
  return nullptr;
}

Tobj* Canvas::findId(int id) const {
  for (const auto& m : order_.list()) {
    if (m->id == id) return m.get();
  }
  return nullptr;
}

void Canvas::setOrder(const std::vector<Tobj*>& order) { order_.reorder(order); }

std::optional<Handle> Canvas::handleAt(QPoint point) const {
  if (!handlesVisible_) return std::nullopt;
  // Checked in Handle order; where squares overlap on a small box, the earlier handle wins.
  for (size_t h = 0; h < handles_.size(); ++h) {
    if (handles_[h].contains(point)) return static_cast<Handle>(h);
  }
  return std::nullopt;
}

Tobj* Canvas::materialAt(QPoint point) const {
  if (!QRect(QPoint(0, 0), panelSize()).contains(point)) return nullptr;
  const auto& materials = order_.list();
  // Walks from the front, so the top-most visible box wins. Hidden materials and points outside
  // the panel never hit.
  for (auto it = materials.rbegin(); it != materials.rend(); ++it) {
    if ((*it)->visible && (*it)->box.contains(point)) return it->get();
  }
  return nullptr;
}

CanvasHit Canvas::hitAt(QPoint point) const {
  // Priority is handle, then material, then panel, then frame.
  if (const auto h = handleAt(point)) return {CanvasHit::Kind::Handle, nullptr, *h};
  if (Tobj* m = materialAt(point)) return {CanvasHit::Kind::Material, m};
  if (QRect(QPoint(0, 0), panelSize()).contains(point)) return {CanvasHit::Kind::Panel};
  return {CanvasHit::Kind::Frame};
}

void Canvas::place(Tobj& m) const { m.box = placementBox(m.x, m.y, m.width, m.height, zoom); }

void Canvas::render(Tobj& m) const {
  askRender(m, RenderContext{zoom, colourType, pictureFolder});
}

void Canvas::writeRecord(Tobj& m) const {
  // Truncates. Handle drags set sizes to w*z + z/2 so that w comes back: at zoom 3, w = 10 gives
  // 31, and 31 / 3 = 10.
  m.y = m.box.top() / zoom;
  m.x = m.box.left() / zoom;
  m.width = m.box.width() / zoom;
  m.height = m.box.height() / zoom;
}

void Canvas::showCurrentPage() {
  // Visibility is page equality; images of every other page are released.
  for (const auto& m : order_.list()) m->visible = m->page == currentPage;
  keepImagesOf(currentPage);
}

void Canvas::keepImagesOf(int page) const {
  for (const auto& m : order_.list()) {
    if (m->page != page) releaseImage(*m);
  }
}

void Canvas::placeHandles(const Tobj& m) {
  const QRect& b = m.box;
  const int xs[3] = {0, b.width() / 2, b.width()};
  const int ys[3] = {0, b.height() / 2, b.height()};
  auto at = [&](int col, int row) { return QRect(b.left() - 2 + xs[col], b.top() - 2 + ys[row], 5, 5); };
  // The order must match the Handle enum, because handleAt and handleRect index handles_ by it.
  // Each 5 x 5 square is centred on a corner or an edge midpoint.
  handles_ = {at(0, 0), at(1, 0), at(2, 0), at(0, 1), at(2, 1), at(0, 2), at(1, 2), at(2, 2)};
}

void Canvas::select(Tobj* m) {
  if (!m) return;
  selected_ = m;
  // Writes the record first so it matches a box left by a drag.
  writeRecord(*m);
  m->pressed = false;
  placeHandles(*m);
  handlesVisible_ = true;
  const char k = m->kind();
  // Of these kinds, only '2', '3' and '9' are rendered again on selection.
  if (k == '2' || k == '3' || k == '9') render(*m);
}

void Canvas::deselect() {
  materialPressed_ = false;
  if (selected_) selected_->pressed = false;
  selected_ = nullptr;
  handlesVisible_ = false;
}

void Canvas::stackingPass() {
  order_.walkToBack([](const Tobj& m) { return m.kind() == '1' || m.kind() == '3'; });
  order_.walkToBack([](const Tobj& m) { return m.kind() == '2' || m.kind() == '9'; });
}

void Canvas::placeAndRenderAll() {
  for (const auto& m : order_.list()) {
    place(*m);
    render(*m);
  }
}

bool Canvas::applyZoom(int newZoom) {
  // Out-of-range and unchanged zooms do nothing and report false.
  if (newZoom < 1 || newZoom > 5 || newZoom == zoom) return false;
  zoom = newZoom;
  placeAndRenderAll();
  // Selecting again re-places the handles on the re-placed box.
  if (selected_) select(selected_);
  return true;
}

bool Canvas::zoomIn() { return applyZoom(zoom + 1); }
bool Canvas::setZoom(int newZoom) { return applyZoom(newZoom); }
bool Canvas::zoomOut() { return applyZoom(zoom - 1); }

void Canvas::pressMaterial(Tobj* m, QPoint point) {
  if (selected_) selected_->pressed = false;
  selected_ = m;
  m->pressed = true;
  materialPressed_ = true;
  pressPoint_ = point;
  // Drags are measured from the press, not from the last move, so rounding does not build up. The
  // handles stay hidden until the next select.
  pressTopLeft_ = m->box.topLeft();
  handlesVisible_ = false;
}

void Canvas::dragMaterial(QPoint point) {
  Tobj* m = selected_;
  // Needs a prior pressMaterial; locked materials never move.
  if (!materialPressed_ || !m || m->isLocked()) return;
  const QSize panel = panelSize();
  int left = m->box.left();
  int top = m->box.top();
  const int px = point.x();
  // Each axis moves only when the point is inside the panel on that axis and more than 2 pixels
  // from the press. The position is snapped to whole sign pixels: at zoom 2, left 10, press 20,
  // point 27 gives (10+7)/2 = 8, so left 16.
  if (px >= 0 && px <= panel.width() && std::abs(px - pressPoint_.x()) > 2) {
    int s = (pressTopLeft_.x() + px - pressPoint_.x()) / zoom;
    if (m->name.contains(timePrefix())) s = toMultipleOf8(s);
    // A material grabbed away from its corner stops at the sign's edge.
    left = std::max(0, s) * zoom;
  }
  const int py = point.y();
  if (py >= 0 && py <= panel.height() && std::abs(py - pressPoint_.y()) > 2) {
    const int s = (pressTopLeft_.y() + py - pressPoint_.y()) / zoom;
    top = std::max(0, s) * zoom;
  }
  m->box.moveTo(left, top);
}

void Canvas::pressHandle(Handle h, QPoint point) {
  if (!selected_) return;
  selected_->pressed = true;
  activeHandle_ = h;
  handlePressPoint_ = point;
  handlesVisible_ = false;
}

void Canvas::dragHandle(QPoint point) {
  Tobj* m = selected_;
  if (!m || m->isLocked()) return;
  const QByteArray prefix = m->name.left(4);
  const bool unlimited = prefix == tablePrefix() || prefix == picturePrefix();
  const bool timeField = prefix == timePrefix();
  const int z = zoom;
  const QSize panel = panelSize();
  QRect& b = m->box;
  const Handle h = activeHandle_;
  const bool leftSide = h == Handle::tl || h == Handle::ll || h == Handle::bl;
  const bool rightSide = h == Handle::tr || h == Handle::rr || h == Handle::br;
  const bool topSide = h == Handle::tl || h == Handle::tt || h == Handle::tr;
  const bool bottomSide = h == Handle::bl || h == Handle::bb || h == Handle::br;

  // Left-column handles move the left edge and keep the right edge. Right-column handles change
  // only the width. The middle handles tt and bb ignore x.
  if (std::abs(point.x() - handlePressPoint_.x()) > 2) {
    int px = point.x() / z;
    if (px >= 0 && px <= panel.width() / z) {
      if (leftSide) {
        const int right = b.left() + b.width();
        // The new left edge must stay left of the right edge in sign pixels.
        if (px < right / z) {
          if (timeField) px = toMultipleOf8(px);
          const int newLeft = px * z;
          int w = (right - newLeft) / z;
          if (timeField) w = toMultipleOf8(w);
          if (!unlimited && w > kMaxHandleWidth) w = kMaxHandleWidth;
          // A width snapped or truncated to 0 leaves the box as it was.
          if (w > 0) b = QRect(newLeft, b.top(), w * z + z / 2, b.height());
        }
      } else if (rightSide) {
        const int l = b.left() / z;
        if (l < px) {
          int w = px - l;
          if (timeField) w = toMultipleOf8(w);
          if (!unlimited && w > kMaxHandleWidth) w = kMaxHandleWidth;
          if (w > 0) b.setWidth(w * z + z / 2);
        }
      }
    }
  }
  if (std::abs(point.y() - handlePressPoint_.y()) > 2) {
    const int py = point.y() / z;
    if (py >= 0 && py <= panel.height() / z) {
      if (topSide) {
        const int bottom = (b.top() + b.height()) / z;
        // The top edge moves and the bottom edge stays. Heights are not snapped to 8, even for
        // time fields.
        if (bottom > py) {
          int height = (bottom - py) * z + z / 2;
          // The cap applies in screen pixels, 255 sign pixels times the zoom.
          if (!unlimited && height > kMaxHandleHeight * z) height = kMaxHandleHeight * z;
          b = QRect(b.left(), py * z, b.width(), height);
        }
      } else if (bottomSide) {
        const int t = b.top() / z;
        if (t < py) {
          int height = (py - t) * z + z / 2;
          if (!unlimited && height > kMaxHandleHeight * z) height = kMaxHandleHeight * z;
          b.setHeight(height);
        }
      }
    }
  }
  // Kinds '2' and '9' re-render on every move of the drag.
  if (m->kind() == '2' || m->kind() == '9') render(*m);
}

// Leaves activeHandle_ set and the handles hidden; only a select shows them again.
void Canvas::release() {
  materialPressed_ = false;
  if (selected_) selected_->pressed = false;
}
