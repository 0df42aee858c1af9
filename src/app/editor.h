#pragma once
// The editor state that the main window `TMainForm` owns, and the commands
// that change it: start-up, the project commands, the project tree clicks,
// inserting materials, the canvas gestures and the housekeeping tick.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include "app/project_file.h"
#include "app/project_tree.h"
#include "app/settings.h"
#include "materials/canvas.h"

class Operator;

// What the 200 ms housekeeping tick shows.
struct TickState {
  bool pasteButton = false;  // toolbar "粘贴素材"
  bool zoomIn = false;
  bool zoomOut = false;
  bool hasNode = false;      // a tree node is selected; the rest is only set then
  bool maskChanged = false;  // the kind of the selected node changed
  QString mask;              // add page, delete page, delete material, copy, paste
  bool deleteButton = false; // "删除素材" and "复制素材"
  int page = 1;              // status panel 2
  QString nodeText;          // status panel 4
};

class Editor : public QObject {
  Q_OBJECT

 public:
  explicit Editor(Operator& op, QObject* parent = nullptr);

  // Folders end with the platform's separator.
  QString programFolder;
  QString projectFolder;
  QString pictureFolder;
  QString projectPath;

  Canvas canvas;          // zoom, sign size, colour type, current page, materials
  int pageCount = 1;
  ProjectTree tree;
  Tobj* clipboard = nullptr;
  QPoint pastePosition;   // sign pixels, set when the context menu opens
  QList<QByteArray> lineBuffer;  // the project file's lines last read or written
  QList<QByteArray> box;         // the lines of sys.ini last read or written
  LinkSettings link;
  QString title;

  Operator& op() { return op_; }
  bool modified() const { return modified_; }
  void markModified() { setModified(true); }

  // Start-up (`FormCreate`): folders, sys.ini, the first free test name.
  void startUp(const QString& programFolder);
  // Load (`FormShow`): reads the project at the project path into the editor.
  // A file that exists but cannot be read shows the platform's error, changes
  // nothing and gives false.
  bool load();
  // The main window's first appearance: loads the project at the project
  // path; one that cannot be read is left alone and a fresh test project
  // starts in its place, so that no save can overwrite it.
  void loadAtFirstShow();
  // Save (`ToolButton2Click`). False when a file could not be written.
  bool save();
  void newProject();   // `ToolButton1Click`
  void openProject();  // `ToolButton3Click`
  void saveAs();       // `ToolButton24Click`
  // Exit (`FormClose`): saves a modified project and writes sys.ini. False
  // when the operator chose to keep the window open after a failed save.
  bool exitSequence();

  // project folder + test.prg, test1.prg, test2.prg, ...: the first that does not exist.
  QString freeTestName() const;
  ProjectHeader header() const;

  // Builds one material from the eight values of a project file block.
  Tobj* createMaterial(const MaterialBlock& block);
  // Selection as the tree and the canvas see it.
  void selectMaterial(Tobj* m);
  void deselectMaterial();

  // `TreeClick`: acts on the tree's selected node.
  void treeClick();
  // `pomenuPopup`: the paste position from the pointer's offset within the
  // canvas panel (screen pixels, after the fixed 8 and 50 are taken off).
  void setPastePosition(int px, int py);

  // The eight insert commands by kind digit; pasteMode copies the clipboard material.
  void insert(char kind, bool pasteMode);
  // The first free name of a kind: prefix + 1, 2, 3, ...
  QByteArray freeName(const QByteArray& prefix, int* number = nullptr) const;
  int variableCount() const;

  // Canvas gestures; points are relative to the canvas panel.
  void pressMaterial(Tobj* m, QPoint point);
  void dragMaterial(QPoint point);
  void releaseMaterial();
  void pressHandle(Handle h, QPoint point);
  void dragHandle(QPoint point);
  void releaseHandle();
  void pressPanel();
  void pressFrame();
  void zoomIn();
  void zoomOut();

  // Clipboard and deletion: copy (`ToolButton19Click`), paste
  // (`ToolButton29Click`) and delete material (`ToolButton12Click`).
  void copyMaterial();
  void pasteMaterial();
  void deleteMaterial();
  // A key on the canvas (`edkeyKeyDown`): Delete, or an arrow that moves
  // (no modifier, or both), moves by larger steps (Control) or resizes (Shift).
  enum Key { KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40, KeyDelete = 46 };
  void keyDown(int key, bool shift, bool control);

  // The content dialog was confirmed for m: the project is modified and m re-rendered.
  void contentConfirmed(Tobj& m);

  // `commEnter`: the serial ports found now. The first port found becomes the
  // port text, once while the tool runs.
  QStringList scanPorts(const QStringList& found);

  // Position locks of the tool window; they neither mark the project
  // modified nor redraw: the lock takes effect at the next move.
  void lockSelected(int lock);
  void lockAll(int lock);

  // The housekeeping tick (`Timer1Timer`).
  TickState tick();

 signals:
  void titleChanged(const QString& title);
  void modifiedChanged(bool modified);
  // The canvas must be repainted; its size or the layout may have changed.
  void canvasChanged();
  void canvasResized();
  // The property grid must be filled for the tree's selected node (`ListVedClick`).
  void gridFillRequested();
  // A pending property-grid edit must be applied now (`etExit`).
  void pendingEditRequested();

 private:
  void zoomBy(int step);
  void setModified(bool modified);
  void setTitle(const QString& prefix);
  // Writes sys.ini with the given lines; shows the error and returns false on failure.
  bool writeSettings(const QList<QByteArray>& lines);
  bool writeProjectAndPortSettings();
  // The save question of New and Open; false when the command must stop.
  bool askToSave(const QString& caption);

  Operator& op_;
  bool modified_ = false;
  QByteArray lastNodeKind_;
  QString firstPort_;
};

// The file name part of a path written with either separator.
QString fileNamePart(const QString& path);
