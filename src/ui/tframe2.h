#pragma once
// The design canvas `pmk`: a grey frame with the black canvas panel `PM`,
// the materials of the current page and the eight handles. It paints the
// canvas logic and forwards the mouse to the editor.
#include <QWidget>

#include "materials/canvas.h"

class Editor;
class QMenu;

class TFrame2 : public QWidget {
  Q_OBJECT

 public:
  TFrame2(Editor& editor, QWidget* parent = nullptr);

  // The panel's top-left corner inside the frame (`FormResize` centres it).
  QPoint panelPos() const { return panelPos_; }
  void centrePanel();
  void setContextMenu(QMenu* menu) { pomenu_ = menu; }

 signals:
  void materialDoubleClicked(Tobj* m);  // `picDblClick`
  void contextMenuOpening();            // `pomenuPopup`

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void openContextMenu(QPoint globalPos);

  Editor& editor_;
  QPoint panelPos_;
  QMenu* pomenu_ = nullptr;
  enum class Drag { None, Material, Handle } drag_ = Drag::None;
};
