#pragma once
// What the property grid needs of the editor that owns it. The editor lies a
// layer above the grid, so the grid reaches it only through this interface,
// which `Editor` implements.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class Canvas;
struct Tobj;

// The tree node the grid is filled for.
struct GridNode {
  QByteArray text;           // GBK
  Tobj* material = nullptr;  // set for material nodes
};

class GridHost : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // The canvas whose sign and materials the grid shows and changes.
  virtual Canvas& gridCanvas() = 0;
  // The tree's selected node; nullopt when no node is selected.
  virtual std::optional<GridNode> selectedNode() const = 0;
  virtual void markModified() = 0;
  // Selection as the tree and the canvas see it.
  virtual void selectMaterial(Tobj* m) = 0;
  // A property value is applied between these two as one undoable step;
  // closeStep only when openStep returned true (it is not nested in another).
  virtual bool openStep() = 0;
  virtual void closeStep(const QString& text) = 0;

 signals:
  // The canvas must be repainted; its size or the layout may have changed.
  void canvasChanged();
  void canvasResized();
  // The property grid must be filled for the tree's selected node (`ListVedClick`).
  void gridFillRequested();
  // A pending property-grid edit must be applied now (`etExit`).
  void pendingEditRequested();
};
