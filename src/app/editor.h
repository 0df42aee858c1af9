#pragma once
// The editor state that the main window `TMainForm` owns, and the commands
// that change it: start-up, the project commands, the project tree clicks,
// pages, inserting materials, the canvas gestures, undo and redo, and the
// housekeeping tick. Every edit runs as one undo step.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include "app/edit_history.h"
#include "app/project_file.h"
#include "app/project_tree.h"
#include "app/settings.h"
#include "materials/canvas.h"
#include "properties/grid_host.h"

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

class Editor : public GridHost {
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
  void markModified() override { setModified(true); }

  // Undo and redo ("撤销", "重做"). The modified flag follows the saved state:
  // back at it the project is unmodified, away from it modified.
  QUndoStack& undoStack() { return history_.stack(); }
  void undo();
  void redo();
  // An edit made outside the editor's own commands (a property value) runs
  // between these two as one step; closeStep only when openStep returned true.
  bool openStep() override { return history_.open(); }
  void closeStep(const QString& text) override { history_.close(text); }

  // Start-up (`FormCreate`): folders, sys.ini, the first free test name.
  void startUp(const QString& programFolder);
  // Load (`FormShow`): reads the project at the project path into the editor,
  // which is then unmodified. A file that exists but cannot be read shows the
  // platform's error, changes nothing and gives false.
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
  // when the operator chose to keep the window open after a failed project
  // save; a failed sys.ini alone is reported and does not keep it open.
  bool exitSequence();

  // project folder + test.prg, test1.prg, test2.prg, ...: the first that does not exist.
  QString freeTestName() const;
  ProjectHeader header() const;

  // The property grid's view of the editor.
  Canvas& gridCanvas() override { return canvas; }
  std::optional<GridNode> selectedNode() const override;

  // Builds one material from the eight values of a project file block.
  Tobj* createMaterial(const MaterialBlock& block);
  // Selection as the tree and the canvas see it.
  void selectMaterial(Tobj* m) override;
  void deselectMaterial();

  // `TreeClick`: acts on the tree's selected node.
  void treeClick();
  // Add page (`ToolButton7Click`): appends page count + 1, up to 9.
  void addPage();
  // Delete page (`ToolButton6Click`), with a page node selected: asks, then
  // removes the current page with its materials; later pages move down one.
  void deletePage();
  // `pomenuPopup`: the paste position from the pointer's offset within the
  // canvas panel (screen pixels, after the fixed 8 and 50 are taken off).
  void setPastePosition(int px, int py);

  // The eight insert commands by kind digit; pasteMode copies the clipboard material.
  void insert(char kind, bool pasteMode);
  // The first free name of a kind: prefix + 1, 2, 3, ...
  QByteArray freeName(const QByteArray& prefix, int* number = nullptr) const;
  int variableCount() const;

  // Canvas gestures; points are relative to the canvas panel.
  // A press of any button: on a handle, a material, the empty panel or the
  // frame, whichever is hit there. Returns what was hit.
  CanvasHit press(QPoint point);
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
  // "适合窗口": the largest zoom at which the sign fits into room (screen pixels).
  void zoomToFit(QSize room);

  // Clipboard and deletion: copy (`ToolButton19Click`), paste
  // (`ToolButton29Click`) and delete material (`ToolButton12Click`).
  void copyMaterial();
  void pasteMaterial();
  void deleteMaterial();
  // A key on the canvas (`edkeyKeyDown`): Delete, or an arrow that moves
  // (no modifier, or both), moves by larger steps (Control) or resizes (Shift).
  enum Key { KeyLeft = 37, KeyUp = 38, KeyRight = 39, KeyDown = 40, KeyDelete = 46 };
  void keyDown(int key, bool shift, bool control);

  // The content dialog was confirmed on a copy of m: its lock, code and
  // content text go to m, the project is modified and m re-rendered.
  void contentConfirmed(Tobj& m, const Tobj& edited);

  // `commEnter`: the serial ports found now. The first port found becomes the
  // port text, once while the tool runs.
  QStringList scanPorts(const QStringList& found);

  // Position locks of the tool window; they neither mark the project
  // modified nor redraw: the lock takes effect at the next move.
  void lockSelected(int lock);
  void lockAll(int lock);

  // Fast download on or off, remembered at once beside sys.ini. False, with
  // the error shown and the choice unchanged, when it could not be written.
  bool setFastDownload(bool fast);

  // The housekeeping tick (`Timer1Timer`).
  TickState tick();

 signals:
  // Besides these, the canvas and grid signals of GridHost.
  void titleChanged(const QString& title);
  void modifiedChanged(bool modified);
  // Why a command did nothing, for the status bar.
  void hint(const QString& text);

 private:
  void zoomTo(int zoom);
  void hintIfLocked(const Tobj* m);
  void setModified(bool modified);
  void setTitle(const QString& prefix);
  // Writes sys.ini with the given lines; shows the error and returns false on failure.
  bool writeSettings(const QList<QByteArray>& lines);
  // sys.ini as Save, Open and Save As leave it: the project path and the port text.
  bool writeProjectAndPortSettings(const QString& path);
  // Save without its sys.ini step: writes a modified project to the project path.
  enum class ProjectSave { NothingToSave, Written, Failed };
  ProjectSave saveProjectFile();
  // The save question of New and Open; false when the command must stop.
  bool askToSave(const QString& caption);

  Operator& op_;
  EditHistory history_{*this};
  bool modified_ = false;
  bool lockHinted_ = false;  // one hint per gesture on a locked material
  QByteArray lastNodeKind_;
  QString firstPort_;
};

// The file name part of a path written with either separator.
QString fileNamePart(const QString& path);
