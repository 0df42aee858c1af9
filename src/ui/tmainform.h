#pragma once
// The main window `TMainForm`: toolbars, menus, the project tree, the
// property grid area, the canvas, the status bar and the progress panel.
// Handlers translate events and call the editor core.
#include <QHash>
#include <QMainWindow>

#include <functional>
#include <memory>

#include "app/editor.h"
#include "link/card_command.h"
#include "link/download_kind.h"
#include "properties/property_grid.h"
#include "ui/ui_operator.h"

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class PropertyGridView;
class TCheckForm;
class TCnfForm;
class TForm7;
class TForm8;
class TFrame2;
class TPreviewForm;
class CardWorker;
struct DownloadEstimate;
struct SerialConfig;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // programFolder: where prg/, bmp/ and sys.ini lie; empty means the
  // running program's (programfolder::ofThisProgram). projectFile, when given, is opened instead of the
  // project remembered in sys.ini.
  explicit TMainForm(const QString& programFolder = QString(), const QString& projectFile = QString(),
                     QWidget* parent = nullptr);
  ~TMainForm() override;

  Editor& editor() { return *editor_; }
  QTreeWidget* Tree = nullptr;
  PropertyGridView* ved = nullptr;
  TFrame2* pmk = nullptr;

  // Handlers of the system, by control and event.
  void FormCreate(const QString& programFolder);
  void FormShow();
  void Timer1Timer();
  void FormResize();
  void hg1MouseMove(int pointerY);
  void hg2MouseMove() {}
  void ToolButton30Click();
  void TreeClick();
  void TreeDblClick();
  void pomenuPopup();
  void ToolButton7Click() { editor_->addPage(); }
  void ToolButton6Click() { editor_->deletePage(); }
  void fskChange(int index);
  void ToolButton12Click() { editor_->deleteMaterial(); }
  void ToolButton19Click() { editor_->copyMaterial(); }
  void ToolButton29Click() { editor_->pasteMaterial(); }
  void edkeyKeyDown(QKeyEvent* e);
  void commEnter();
  void picDblClick(Tobj* m);
  void etbClick();  // the grid asks for the content dialog
  void N26Click();  // variable table
  void PreviewClick();  // preview with register values
  void CheckClick();    // design check
  void ToolButton8Click();   // download the fixed interface
  void ToolButton32Click();  // download the variables
  void N27Click();  // send the computer's clock
  void N12Click();  // controller card serial configuration
  // Zoom in, zoom out and "适合窗口", each keeping the selected material or
  // the middle of the view where it is on the screen.
  void ToolButton10Click();
  void ToolButton11Click();
  void zoomToFitClick();
  void xzqxClick();  // "取消" in the progress panel

  CardWorker& cardWorker() { return *worker_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QAction* addCommand(QWidget* bar, const QString& caption, void (TMainForm::*handler)());
  void buildMenus();
  void buildToolbars();
  void buildCentre();
  void buildStatusBar();
  void connectEditor();
  void mirrorTree();
  QTreeWidgetItem* itemOf(TreeNode* node) const { return items_.value(node); }
  void addTreeItem(TreeNode* node);
  void showProgress(const QString& text, int percent);
  void hideProgress();
  void applyTick(const TickState& s);
  void insertKind(char kind);
  void zoomKeepingView(const std::function<void()>& zoom);
  // A hint in the last status panel, for a while.
  void showHint(const QString& text);
  void startDownload(DownloadKind kind);
  // A card command began on the worker: the panel shows, the window's
  // commands wait for its end.
  void cardCommandStarted(CardCommandKind kind, bool started);
  void cardCommandFinished(const CardCommandResult& result);
  void lockForCardCommand(bool running);
  void showConfigDialog(const SerialConfig& config);
  SaveOutcome saveConfig(TForm7& form, const QString& idText, int baud, int parity);
  void placeProgressPanel();

  UiOperator operator_;
  std::unique_ptr<Editor> editor_;
  PropertyGrid grid_;
  QHash<TreeNode*, QTreeWidgetItem*> items_;
  bool shown_ = false;
  bool syncingTree_ = false;

  // Commands that the tick enables and disables.
  QAction* ToolButton2 = nullptr;   // save: the modified flag
  QAction* ToolButton10 = nullptr;  // zoom in
  QAction* ToolButton11 = nullptr;  // zoom out
  QAction* N10 = nullptr;           // menu zoom in
  QAction* N11 = nullptr;           // menu zoom out
  QAction* ToolButton12 = nullptr;  // delete material
  QAction* ToolButton19 = nullptr;  // copy material
  QAction* ToolButton29 = nullptr;  // paste material
  QAction* ToolButton7 = nullptr;   // add page
  QAction* ToolButton6 = nullptr;   // delete page
  QAction* undoItem_ = nullptr;     // "撤销"
  QAction* redoItem_ = nullptr;     // "重做"
  QList<QAction*> editMenuItems_;   // first five items of "编辑"
  QList<QAction*> pomenuItems_;     // the five items of `pomenu`
  QList<QAction*> insertMenuItems_;
  QMenu* pomenu = nullptr;
  QAction* fastDownload_ = nullptr;  // under "窗口": fast replies on downloads

  QComboBox* fsk = nullptr;
  QComboBox* comm = nullptr;
  QLineEdit* IPstr = nullptr;
  QLineEdit* edkey = nullptr;
  QWidget* leftPanel = nullptr;
  QFrame* hg1 = nullptr;
  QScrollArea* frameScroll = nullptr;
  QFrame* xzk = nullptr;
  QLabel* xzts = nullptr;
  QProgressBar* xzjd = nullptr;
  QLabel* xzyj = nullptr;        // the download's estimate
  QPushButton* xzqx = nullptr;   // "取消"
  QList<QLabel*> bar;
  QTimer* Timer1 = nullptr;
  QTimer* hintTimer_ = nullptr;
  QWidget* toolWindow_ = nullptr;
  TCnfForm* cnfForm_ = nullptr;
  TForm8* form8_ = nullptr;
  TPreviewForm* previewForm_ = nullptr;
  TCheckForm* checkForm_ = nullptr;
  bool closeWhenIdle_ = false;
  // Last, so that a running command ends before the rest goes.
  std::unique_ptr<CardWorker> worker_;
};
