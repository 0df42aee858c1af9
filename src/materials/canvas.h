#pragma once
// The logic of the design canvas `TFrame2`: the materials of the project in
// stacking order, selection with eight handles, press, drag and handle drag,
// zoom and the stacking pass. Coordinates are screen pixels relative to the
// canvas panel `PM`, so every gesture can be replayed without a window.
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "materials/material.h"
#include "materials/stacking_order.h"

enum class Handle { tl, tt, tr, ll, rr, bl, bb, br };

// What lies under a point of the frame `pmk`.
struct CanvasHit {
  enum class Kind { Handle, Material, Panel, Frame };
  Kind kind = Kind::Frame;
  Tobj* material = nullptr;  // Kind::Material
  Handle handle = Handle::tl;  // Kind::Handle
};

class Canvas {
 public:
  // Project state shared with the rest of the editor.
  int zoom = 1;
  int signWidth = 0;
  int signHeight = 0;
  int colourType = 0;
  int currentPage = 1;
  QString pictureFolder;

  // Materials, back to front.
  const std::vector<std::unique_ptr<Tobj>>& materials() const { return order_.list(); }
  std::vector<const Tobj*> stackingOrder() const;
  Tobj* selected() const { return selected_; }
  bool handlesVisible() const { return handlesVisible_; }
  // The handle's square (5 x 5) relative to the panel, as placed by the last select.
  QRect handleRect(Handle h) const { return handles_[static_cast<size_t>(h)]; }
  QSize panelSize() const { return QSize(signWidth * zoom, signHeight * zoom); }

  // Hit-testing; points are relative to the panel and may lie in the frame
  // around it. The handles belong to the frame and are hit wherever they lie;
  // a material only inside the panel, which cuts off what reaches past it.
  CanvasHit hitAt(QPoint point) const;
  std::optional<Handle> handleAt(QPoint point) const;
  // The front-most visible material at the point, or nullptr.
  Tobj* materialAt(QPoint point) const;

  // Adds a material in front of all others and makes it the selected material.
  // A material without an id gets the next free one.
  Tobj* add(std::unique_ptr<Tobj> m);
  // Destroys a material; clears the selection when it was selected.
  void destroy(Tobj* m);
  void destroyAll();
  Tobj* find(const QByteArray& name) const;
  Tobj* findId(int id) const;
  // Puts the materials into this stacking order, back to front; the order
  // names every material once.
  void setOrder(const std::vector<Tobj*>& order);

  // Sets the on-canvas box from the record at the current zoom.
  void place(Tobj& m) const;
  // Renders the material at the current zoom: its pixels are drawn when they
  // are first needed (drawnImage), the rest of rendering happens now.
  void render(Tobj& m) const;
  // Writes X, Y, width and height back from the on-canvas box.
  void writeRecord(Tobj& m) const;
  // Shows the materials of the current page and hides the rest, whose images
  // are let go until they are shown again.
  void showCurrentPage();
  // Lets go of the images of the materials that are not on the page.
  void keepImagesOf(int page) const;

  void select(Tobj* m);
  void deselect();

  void sendToBack(Tobj* m) { order_.sendToBack(m); }
  void bringToFront(Tobj* m) { order_.bringToFront(m); }
  // The two walks: texts and pictures to the back, then tables and dynamic borders.
  void stackingPass();
  // One walk sending every visible table to the back.
  void sendVisibleTablesToBack() { order_.sendVisibleTablesToBack(); }
  // Places and renders every material, in stacking order.
  void placeAndRenderAll();

  // Zoom by one within 1..5; false at the limit.
  bool zoomIn();
  bool zoomOut();
  // Any zoom 1..5; false when it is out of range or already set.
  bool setZoom(int newZoom);

  // Mouse gestures. Points are relative to the panel.
  void pressMaterial(Tobj* m, QPoint point);
  void dragMaterial(QPoint point);
  void pressHandle(Handle h, QPoint point);
  void dragHandle(QPoint point);
  // Ends a press or a handle drag: the borders leave their white.
  void release();

 private:
  bool applyZoom(int newZoom);
  void placeHandles(const Tobj& m);

  StackingOrder order_;
  int lastId_ = 0;
  Tobj* selected_ = nullptr;
  bool handlesVisible_ = false;
  std::array<QRect, 8> handles_{};
  // Press state of a material drag; a press that was ignored starts none.
  bool materialPressed_ = false;
  QPoint pressPoint_;
  QPoint pressTopLeft_;
  // Press state of a handle drag.
  Handle activeHandle_ = Handle::tl;
  QPoint handlePressPoint_;
};
