/*
 * Builds the editor's main window (toolbars, menus, a left panel with the project tree and
 * property grid, the scrolling canvas frame, a status bar and a hidden progress panel) and wires
 * them to the Editor, which holds the project state. A 200 ms timer polls the editor's tick() to
 * enable commands and refresh the status bar. Card commands run on a CardWorker; while one runs
 * the window is locked and the progress panel is shown through the operator_ callbacks, and the
 * finished signal unlocks it. The tree widget mirrors the editor's ProjectTree through items_, and
 * syncingTree_ stops each side's selection change from echoing back to the other.
 */
#include "ui/tmainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUndoStack>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/program_folder.h"
#include "base/gbk.h"
#include "link/card_worker.h"
#include "link/download_estimate.h"
#include "link/project_snapshot.h"
#include "link/serial_link.h"
#include "materials/view_zoom.h"
#include "ui/property_grid_view.h"
#include "ui/tcheckform.h"
#include "ui/tcnfform.h"
#include "ui/tform7.h"
#include "ui/tform8.h"
#include "ui/tframe2.h"
#include "ui/tpreviewform.h"
#include "ui/ttoolform.h"

namespace {

constexpr int kLeftPanelWidth = 185;
// Starting height of the property grid; the splitter bar changes it later.
constexpr int kGridStartHeight = 260;
constexpr int kRowPitch = 19;

// The splitter bar `hg1`: reports pointer moves while the left button is held.
class SplitterBar : public QFrame {
 public:
  // Receives the pointer's y relative to the bar itself, not to the left panel.
  std::function<void(int)> onDrag;
  explicit SplitterBar(QWidget* parent) : QFrame(parent) {
    setFixedHeight(4);
    setCursor(Qt::SplitVCursor);
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
  }

 protected:
  // Without mouse tracking Qt sends moves only while a button is down; the check keeps drags with
  // other buttons from resizing.
  void mouseMoveEvent(QMouseEvent* e) override {
    if ((e->buttons() & Qt::LeftButton) && onDrag) onDrag(e->position().toPoint().y());
  }
};

}  // namespace

TMainForm::TMainForm(const QString& programFolder, const QString& projectFile, QWidget* parent)
    : QMainWindow(parent),
      operator_(this),
      editor_(std::make_unique<Editor>(operator_)),
      grid_(*editor_) {
  setObjectName(QStringLiteral("MainForm"));
  // The order matters: buildCentre needs pomenu and editMenuItems_ from buildMenus, connectEditor
  // needs ToolButton2, undoItem_ and pmk, and FormCreate fills the port widgets built here.
  buildToolbars();
  buildMenus();
  buildCentre();
  buildStatusBar();
  connectEditor();
  FormCreate(programFolder);
  // The check mark shows the link settings that startUp loaded inside FormCreate.
  fastDownload_->setChecked(editor_->link.fast);
  // Made absolute now, so a relative command-line path resolves against the current directory; an
  // empty one leaves projectPath as it was.
  if (!projectFile.isEmpty()) editor_->projectPath = QFileInfo(projectFile).absoluteFilePath();
  cnfForm_ = new TCnfForm(operator_, this);
  form8_ = new TForm8(operator_, editor_->programFolder,
                      [this] { return editor_->canvas.stackingOrder(); }, this);
  toolWindow_ = new TToolForm(*editor_, this);
  previewForm_ = new TPreviewForm(*editor_, operator_, this);
  checkForm_ = new TCheckForm(*editor_, this);
  // Created after the widgets because its signals write to xzyj and run cardCommandFinished.
  worker_ = std::make_unique<CardWorker>(operator_);
  connect(worker_.get(), &CardWorker::estimated, this,
          [this](const DownloadEstimate& e) { xzyj->setText(estimateText(e)); });
  connect(worker_.get(), &CardWorker::finished, this, &TMainForm::cardCommandFinished);
  Timer1 = new QTimer(this);
  Timer1->setInterval(200);
  connect(Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
  Timer1->start();
}

TMainForm::~TMainForm() = default;

// A null handler lets the caller connect a lambda instead; the action is returned so it can be
// kept and enabled later.
QAction* TMainForm::addCommand(QWidget* bar, const QString& caption, void (TMainForm::*handler)()) {
  auto* action = new QAction(caption, this);
  if (handler) connect(action, &QAction::triggered, this, handler);
  bar->addAction(action);
  return action;
}

void TMainForm::buildToolbars() {
  auto* first = addToolBar(QStringLiteral("ToolBar1"));
  first->setObjectName(QStringLiteral("ToolBar1"));
  first->setMovable(false);
  first->setToolButtonStyle(Qt::ToolButtonTextOnly);
  addCommand(first, QStringLiteral("新建工程"), nullptr);
  // actions().last() is the action just added.
  first->actions().last()->setObjectName(QStringLiteral("ToolButton1"));
  connect(first->actions().last(), &QAction::triggered, this, [this] { editor_->newProject(); });
  addCommand(first, QStringLiteral("打开工程"), nullptr);
  connect(first->actions().last(), &QAction::triggered, this, [this] { editor_->openProject(); });
  ToolButton2 = addCommand(first, QStringLiteral("保存工程"), nullptr);
  connect(ToolButton2, &QAction::triggered, this, [this] { editor_->save(); });
  // Stays disabled until Editor::modifiedChanged enables it.
  ToolButton2->setEnabled(false);
  addCommand(first, QStringLiteral("工程另存为"), nullptr);
  connect(first->actions().last(), &QAction::triggered, this, [this] { editor_->saveAs(); });
  first->addSeparator();
  first->addWidget(new QLabel(QStringLiteral(" 发送端口 "), first));
  fsk = new QComboBox(first);
  fsk->setObjectName(QStringLiteral("fsk"));
  fsk->addItems({QStringLiteral("TCP"), QStringLiteral("UDP"), QStringLiteral("COM")});
  first->addWidget(fsk);
  // The address field lies over the port field; COM hides it so the port shows.
  auto* portHolder = new QWidget(first);
  portHolder->setFixedSize(130, 24);
  comm = new QComboBox(portHolder);
  comm->setObjectName(QStringLiteral("comm"));
  comm->setEditable(false);
  comm->setGeometry(0, 0, 130, 24);
  IPstr = new QLineEdit(portHolder);
  IPstr->setObjectName(QStringLiteral("IPstr"));
  IPstr->setGeometry(0, 0, 130, 24);
  // raise() puts the address field on top, so comm is seen only once fskChange hides IPstr.
  IPstr->raise();
  first->addWidget(portHolder);
  // fskChange stores the link type and shows or hides the address field.
  connect(fsk, &QComboBox::currentIndexChanged, this, &TMainForm::fskChange);
  connect(IPstr, &QLineEdit::textEdited, this, [this](const QString& t) { editor_->link.address = t; });
  connect(comm, &QComboBox::currentTextChanged, this, [this](const QString& t) { editor_->link.comm = t; });
  // The filter rescans the ports when comm takes focus and swallows its key presses.
  comm->installEventFilter(this);
  first->addSeparator();
  addCommand(first, QStringLiteral("下载固定界面"), &TMainForm::ToolButton8Click)->setObjectName(QStringLiteral("ToolButton8"));
  addCommand(first, QStringLiteral("下载变量"), &TMainForm::ToolButton32Click)->setObjectName(QStringLiteral("ToolButton32"));
  first->addSeparator();
  ToolButton10 = addCommand(first, QStringLiteral("放大显示窗"), &TMainForm::ToolButton10Click);
  ToolButton11 = addCommand(first, QStringLiteral("缩小显示窗"), &TMainForm::ToolButton11Click);
  addCommand(first, QStringLiteral("工具栏"), &TMainForm::ToolButton30Click);

  addToolBarBreak();
  auto* second = addToolBar(QStringLiteral("ToolBar2"));
  second->setObjectName(QStringLiteral("ToolBar2"));
  second->setMovable(false);
  second->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolButton7 = addCommand(second, QStringLiteral("增加显示页"), &TMainForm::ToolButton7Click);
  ToolButton6 = addCommand(second, QStringLiteral("删除显示页"), &TMainForm::ToolButton6Click);
  second->addSeparator();
  ToolButton12 = addCommand(second, QStringLiteral("删除素材"), &TMainForm::ToolButton12Click);
  ToolButton19 = addCommand(second, QStringLiteral("复制素材"), &TMainForm::ToolButton19Click);
  ToolButton29 = addCommand(second, QStringLiteral("粘贴素材"), &TMainForm::ToolButton29Click);
  second->addSeparator();
  // The kind characters go to Editor::insert; the '9' entry stays hidden on the toolbar but is
  // shown in the insert menu.
  const struct { const char* caption; char kind; } inserts[] = {
      {"图片", '3'}, {"字符", '1'}, {"表格", '2'}, {"时间", '4'},
      {"字符变量", '6'}, {"数值变量", '7'}, {"标签变量", '8'}, {"动态边框", '9'}};
  for (const auto& insert : inserts) {
    QAction* a = addCommand(second, QString::fromUtf8(insert.caption), nullptr);
    const char kind = insert.kind;
    connect(a, &QAction::triggered, this, [this, kind] { insertKind(kind); });
    if (kind == '9') a->setVisible(false);
  }
}

void TMainForm::buildMenus() {
  QMenuBar* menus = menuBar();
  QMenu* file = menus->addMenu(QStringLiteral("文件"));
  connect(file->addAction(QStringLiteral("新建工程")), &QAction::triggered, this, [this] { editor_->newProject(); });
  file->actions().last()->setShortcut(QKeySequence::New);
  connect(file->addAction(QStringLiteral("打开工程")), &QAction::triggered, this, [this] { editor_->openProject(); });
  file->actions().last()->setShortcut(QKeySequence::Open);
  connect(file->addAction(QStringLiteral("工程另存为")), &QAction::triggered, this, [this] { editor_->saveAs(); });
  file->actions().last()->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  connect(file->addAction(QStringLiteral("保存工程")), &QAction::triggered, this, [this] { editor_->save(); });
  file->actions().last()->setShortcut(QKeySequence::Save);

  QMenu* edit = menus->addMenu(QStringLiteral("编辑"));
  // Indices 0 to 4 match pomenuItems_ and the positions of the tick mask used in applyTick.
  editMenuItems_ = {edit->addAction(QStringLiteral("增加显示页")), edit->addAction(QStringLiteral("删除当前显示页")),
                    edit->addAction(QStringLiteral("删除当前素材")), edit->addAction(QStringLiteral("复制素材")),
                    edit->addAction(QStringLiteral("粘贴素材"))};
  // Delete, copy and paste are the canvas's keys; in a text field they edit the text.
  const QKeySequence canvasKeys[] = {QKeySequence(Qt::Key_Delete), QKeySequence::Copy, QKeySequence::Paste};
  // Items 2 to 4 (delete, copy, paste) get WidgetShortcut, so their keys work only while the
  // widget holding them has focus; buildCentre adds them to edkey for that.
  for (int i = 0; i < 3; ++i) {
    editMenuItems_[i + 2]->setShortcut(canvasKeys[i]);
    editMenuItems_[i + 2]->setShortcutContext(Qt::WidgetShortcut);
  }
  edit->addSeparator();
  undoItem_ = edit->addAction(QStringLiteral("撤销"));
  undoItem_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redoItem_ = edit->addAction(QStringLiteral("重做"));
  redoItem_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // The undo stack's canUndoChanged and canRedoChanged signals enable these later.
  undoItem_->setEnabled(false);
  redoItem_->setEnabled(false);
  connect(undoItem_, &QAction::triggered, this, [this] { editor_->undo(); });
  connect(redoItem_, &QAction::triggered, this, [this] { editor_->redo(); });
  connect(editMenuItems_[0], &QAction::triggered, this, &TMainForm::ToolButton7Click);
  connect(editMenuItems_[1], &QAction::triggered, this, &TMainForm::ToolButton6Click);
  connect(editMenuItems_[2], &QAction::triggered, this, &TMainForm::ToolButton12Click);
  connect(editMenuItems_[3], &QAction::triggered, this, &TMainForm::ToolButton19Click);
  connect(editMenuItems_[4], &QAction::triggered, this, &TMainForm::ToolButton29Click);

  QMenu* insertMenu = menus->addMenu(QStringLiteral("插入"));
  const struct { const char* caption; char kind; } inserts[] = {
      {"图片", '3'}, {"字符", '1'}, {"表格", '2'}, {"时间", '4'},
      {"字符变量", '6'}, {"数字变量", '7'}, {"标签变量", '8'}, {"动态边框", '9'}};
  for (const auto& insert : inserts) {
    QAction* a = insertMenu->addAction(QString::fromUtf8(insert.caption));
    const char kind = insert.kind;
    connect(a, &QAction::triggered, this, [this, kind] { insertKind(kind); });
    insertMenuItems_.append(a);
  }

  // A top-level action with no submenu; it opens form8_ modally.
  QAction* N26 = menus->addAction(QStringLiteral("变量表"));
  N26->setObjectName(QStringLiteral("N26"));
  connect(N26, &QAction::triggered, this, &TMainForm::N26Click);
  QMenu* window = menus->addMenu(QStringLiteral("窗口"));
  N10 = window->addAction(QStringLiteral("放大显示窗"));
  // Ctrl+= is accepted as well, since + needs Shift on many keyboards.
  N10->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  connect(N10, &QAction::triggered, this, &TMainForm::ToolButton10Click);
  N11 = window->addAction(QStringLiteral("缩小显示窗"));
  N11->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  connect(N11, &QAction::triggered, this, &TMainForm::ToolButton11Click);
  connect(window->addAction(QStringLiteral("适合窗口")), &QAction::triggered, this, &TMainForm::zoomToFitClick);
  // Kept in "窗口" rather than as a menu of its own beside the card commands.
  window->addSeparator();
  fastDownload_ = window->addAction(QStringLiteral("快速下载（控制卡应答及时时）"));
  fastDownload_->setObjectName(QStringLiteral("fastDownload"));
  fastDownload_->setCheckable(true);
  // The check mark is re-read from link.fast after the call, so it shows the state the editor kept
  // rather than just the click.
  connect(fastDownload_, &QAction::triggered, this, [this](bool on) {
    editor_->setFastDownload(on);
    fastDownload_->setChecked(editor_->link.fast);
  });
  QAction* N12 = menus->addAction(QStringLiteral("控制卡串口配置"));
  N12->setObjectName(QStringLiteral("N12"));
  connect(N12, &QAction::triggered, this, &TMainForm::N12Click);
  QAction* N27 = menus->addAction(QStringLiteral("下发电脑时钟"));
  N27->setObjectName(QStringLiteral("N27"));
  connect(N27, &QAction::triggered, this, &TMainForm::N27Click);
  // The design aids follow the menus of the system.
  connect(menus->addAction(QStringLiteral("预览")), &QAction::triggered, this, &TMainForm::PreviewClick);
  connect(menus->addAction(QStringLiteral("检查")), &QAction::triggered, this, &TMainForm::CheckClick);

  // One context menu serves both the canvas and the tree; its items call the same handlers as the
  // edit menu and follow the same mask.
  pomenu = new QMenu(this);
  pomenu->setObjectName(QStringLiteral("pomenu"));
  pomenuItems_ = {pomenu->addAction(QStringLiteral("增加显示页")), pomenu->addAction(QStringLiteral("删除显示页")),
                  pomenu->addAction(QStringLiteral("删除素材")), pomenu->addAction(QStringLiteral("复制素材")),
                  pomenu->addAction(QStringLiteral("粘贴素材"))};
  connect(pomenuItems_[0], &QAction::triggered, this, &TMainForm::ToolButton7Click);
  connect(pomenuItems_[1], &QAction::triggered, this, &TMainForm::ToolButton6Click);
  connect(pomenuItems_[2], &QAction::triggered, this, &TMainForm::ToolButton12Click);
  connect(pomenuItems_[3], &QAction::triggered, this, &TMainForm::ToolButton19Click);
  connect(pomenuItems_[4], &QAction::triggered, this, &TMainForm::ToolButton29Click);
}

void TMainForm::buildCentre() {
  auto* centre = new QWidget(this);
  auto* row = new QHBoxLayout(centre);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  leftPanel = new QWidget(centre);
  leftPanel->setFixedWidth(kLeftPanelWidth);
  auto* column = new QVBoxLayout(leftPanel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Tree = new QTreeWidget(leftPanel);
  Tree->setObjectName(QStringLiteral("Tree"));
  Tree->setHeaderHidden(true);
  Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Right clicks reach the customContextMenuRequested lambda below.
  Tree->setContextMenuPolicy(Qt::CustomContextMenu);
  // The selected node stays white on the highlight colour without the focus.
  QPalette palette = Tree->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::All, QPalette::HighlightedText, Qt::white);
  Tree->setPalette(palette);
  auto* splitter = new SplitterBar(leftPanel);
  // hg1MouseMove turns the bar-relative y into a new grid height.
  splitter->onDrag = [this](int y) { hg1MouseMove(y); };
  hg1 = splitter;
  hg1->setObjectName(QStringLiteral("hg1"));
  ved = new PropertyGridView(grid_, leftPanel);
  ved->setFixedHeight(kGridStartHeight);
  column->addWidget(Tree, 1);
  column->addWidget(hg1);
  column->addWidget(ved);
  row->addWidget(leftPanel);

  auto* hg2 = new QFrame(centre);  // fixed-width left panel: the bar does nothing
  hg2->setObjectName(QStringLiteral("hg2"));
  hg2->setFixedWidth(4);
  row->addWidget(hg2);

  frameScroll = new QScrollArea(centre);
  frameScroll->setObjectName(QStringLiteral("Panel4"));
  frameScroll->setWidgetResizable(true);
  frameScroll->setFrameShape(QFrame::NoFrame);
  // With widgetResizable the frame fills the viewport but never shrinks below the minimum size
  // centrePanel sets, so larger panels bring scroll bars.
  pmk = new TFrame2(*editor_, frameScroll);
  pmk->setContextMenu(pomenu);
  frameScroll->setWidget(pmk);
  row->addWidget(frameScroll, 1);

  // The key catcher sits above the window's top edge, out of sight.
  edkey = new QLineEdit(centre);
  edkey->setObjectName(QStringLiteral("edkey"));
  // At y = -100 it lies outside the visible area yet still takes focus and key presses, which the
  // event filter handles.
  edkey->setGeometry(0, -100, 40, 20);
  edkey->installEventFilter(this);
  // With the delete, copy and paste actions attached here, their widget-scoped shortcuts fire
  // while edkey has focus; the property grid hands focus here through focusToKeyCatcher.
  for (int i = 2; i < 5; ++i) edkey->addAction(editMenuItems_[i]);

  // The progress panel is a child outside any layout; FormResize and placeProgressPanel position
  // it by hand.
  xzk = new QFrame(centre);
  xzk->setObjectName(QStringLiteral("xzk"));
  xzk->setFrameShape(QFrame::Box);
  xzk->setAutoFillBackground(true);
  auto* progressLayout = new QVBoxLayout(xzk);
  xzts = new QLabel(xzk);
  xzts->setObjectName(QStringLiteral("xzts"));
  xzjd = new QProgressBar(xzk);
  xzjd->setObjectName(QStringLiteral("xzjd"));
  xzjd->setRange(0, 100);
  xzyj = new QLabel(xzk);
  xzyj->setObjectName(QStringLiteral("xzyj"));
  xzqx = new QPushButton(QStringLiteral("取消"), xzk);
  xzqx->setObjectName(QStringLiteral("xzqx"));
  connect(xzqx, &QPushButton::clicked, this, &TMainForm::xzqxClick);
  auto* estimateRow = new QHBoxLayout;
  estimateRow->addWidget(xzyj, 1);
  estimateRow->addWidget(xzqx);
  progressLayout->addWidget(xzts);
  progressLayout->addWidget(xzjd);
  progressLayout->addLayout(estimateRow);
  xzk->resize(360, 100);
  xzk->hide();

  setCentralWidget(centre);

  // syncingTree_ keeps the editor's selectionChanged from echoing back into Tree; an item missing
  // from items_ selects a null node.
  connect(Tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    if (syncingTree_) return;
    TreeNode* node = items_.key(item, nullptr);
    syncingTree_ = true;
    editor_->tree.select(node);
    syncingTree_ = false;
    TreeClick();
  });
  // Covers keyboard moves in the tree, which raise no itemClicked.
  connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (syncingTree_) return;
    syncingTree_ = true;
    editor_->tree.select(items_.key(item, nullptr));
    syncingTree_ = false;
  });
  connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this] { TreeDblClick(); });
  // The paste position is taken from the pointer before the menu pops up, as for the canvas menu.
  connect(Tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    pomenuPopup();
    pomenu->popup(Tree->viewport()->mapToGlobal(at));
  });
  connect(pmk, &TFrame2::contextMenuOpening, this, &TMainForm::pomenuPopup);
  connect(pmk, &TFrame2::materialDoubleClicked, this, &TMainForm::picDblClick);
  connect(&grid_, &PropertyGrid::focusToKeyCatcher, this, [this] { edkey->setFocus(); });
  connect(&grid_, &PropertyGrid::contentDialogRequested, this, &TMainForm::etbClick);
}

void TMainForm::buildStatusBar() {
  QStatusBar* status = statusBar();
  status->setObjectName(QStringLiteral("bar"));
  static const char* const kFixedText = "LED 显示屏设计与下载";
  // bar[1] later shows the page number, bar[3] the node text and bar[4] hints and card results; a
  // width of 0 makes that label stretch.
  const struct { const char* text; int width; bool centred; } panels[] = {
      {"显示页", 50, true}, {"1", 50, true}, {"对象", 50, true}, {"", 150, false},
      {kFixedText, 0, false}};
  for (const auto& panel : panels) {
    auto* label = new QLabel(QString::fromUtf8(panel.text), status);
    if (panel.width > 0) label->setFixedWidth(panel.width);
    if (panel.centred) label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    status->addWidget(label, panel.width > 0 ? 0 : 1);
    bar.append(label);
  }
  hintTimer_ = new QTimer(this);
  hintTimer_->setSingleShot(true);
  // Each showHint restarts this single-shot timer, so the latest hint stays six seconds before the
  // fixed text returns.
  hintTimer_->setInterval(6000);
  connect(hintTimer_, &QTimer::timeout, this, [this] { bar[4]->setText(QString::fromUtf8(kFixedText)); });
}

void TMainForm::connectEditor() {
  // The editor and worker report progress through operator_, and these callbacks route it to the
  // progress panel.
  operator_.onProgress = [this](const QString& text, int percent) { showProgress(text, percent); };
  operator_.onProgressHide = [this] { hideProgress(); };
  Editor& e = *editor_;
  connect(&e, &Editor::titleChanged, this, &QWidget::setWindowTitle);
  connect(&e, &Editor::modifiedChanged, ToolButton2, &QAction::setEnabled);
  // qOverload<> picks the no-argument update() among its overloads.
  connect(&e, &Editor::canvasChanged, pmk, qOverload<>(&QWidget::update));
  connect(&e, &Editor::canvasResized, this, &TMainForm::FormResize);
  connect(&e.tree, &ProjectTree::rebuilt, this, &TMainForm::mirrorTree);
  connect(&e.tree, &ProjectTree::rearranged, this, &TMainForm::mirrorTree);
  connect(&e, &Editor::hint, this, &TMainForm::showHint);
  connect(&e.undoStack(), &QUndoStack::canUndoChanged, undoItem_, &QAction::setEnabled);
  connect(&e.undoStack(), &QUndoStack::canRedoChanged, redoItem_, &QAction::setEnabled);
  connect(&e.tree, &ProjectTree::nodeAdded, this, &TMainForm::addTreeItem);
  connect(&e.tree, &ProjectTree::nodeRemoved, this, [this](TreeNode* node) {
    // take() removes the mapping, and deleting the item detaches it from Tree.
    delete items_.take(node);
  });
  connect(&e.tree, &ProjectTree::selectionChanged, this, [this](TreeNode* node) {
    if (syncingTree_) return;
    syncingTree_ = true;
    Tree->setCurrentItem(itemOf(node));
    syncingTree_ = false;
  });
  connect(&e.tree, &ProjectTree::nodeExpanded, this, [this](TreeNode* node) {
    if (QTreeWidgetItem* item = itemOf(node)) item->setExpanded(true);
  });
}

// Rebuilds the whole widget tree depth first, so each parent item exists before addTreeItem looks
// it up for a child; syncingTree_ stays set so clearing and reselecting do not push a selection
// back to the editor.
void TMainForm::mirrorTree() {
  syncingTree_ = true;
  Tree->clear();
  items_.clear();
  std::function<void(TreeNode*)> add = [&](TreeNode* node) {
    addTreeItem(node);
    for (auto& child : node->children) add(child.get());
  };
  if (TreeNode* root = editor_->tree.root()) add(root);
  Tree->setCurrentItem(itemOf(editor_->tree.selected()));
  syncingTree_ = false;
}

// The parent must already be mirrored; the node's text is decoded from GBK for display.
void TMainForm::addTreeItem(TreeNode* node) {
  QTreeWidgetItem* item = node->parent ? new QTreeWidgetItem(itemOf(node->parent))
                                       : new QTreeWidgetItem(Tree);
  item->setText(0, gbk::decode(node->text));
  items_.insert(node, item);
  if (node->expanded) item->setExpanded(true);
}

void TMainForm::FormCreate(const QString& programFolder) {
  // An empty folder argument falls back to this program's own folder.
  QString folder = programFolder.isEmpty() ? programfolder::ofThisProgram() : programFolder;
  editor_->startUp(QDir::toNativeSeparators(folder));
  comm->clear();
  // Only the saved port is listed here; the full scan waits until comm takes focus.
  comm->addItem(editor_->link.comm);
  IPstr->setText(editor_->link.address);
  // setCurrentIndex emits nothing when the index does not change, so fskChange is called directly
  // to apply the visibility for type 0 too.
  fsk->setCurrentIndex(editor_->link.type);
  fskChange(editor_->link.type);
}

void TMainForm::fskChange(int index) {
  editor_->link.type = index;
  // Index 2 is COM in the fsk list; hiding the address field uncovers the port list under it.
  IPstr->setVisible(index != 2);
}

// showEvent also fires after a restore from minimised, so shown_ runs FormShow only once.
void TMainForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TMainForm::FormShow() {
  editor_->loadAtFirstShow();
  FormResize();
}

void TMainForm::closeEvent(QCloseEvent* e) {
  // The card command stops first; the window closes once it has.
  if (worker_->running()) {
    closeWhenIdle_ = true;
    worker_->cancel();
    e->ignore();
    return;
  }
  // Otherwise the editor's exit sequence decides whether the window closes.
  if (editor_->exitSequence()) e->accept();
  else e->ignore();
}

void TMainForm::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  FormResize();
}

// Returns until pmk exists. The progress panel is centred horizontally and placed a third down, as
// the canvas panel is, but only while it sits on the central widget rather than over the dialog.
void TMainForm::FormResize() {
  if (!pmk) return;
  pmk->centrePanel();
  if (xzk && xzk->parentWidget() == centralWidget())
    xzk->move((centralWidget()->width() - xzk->width()) / 2, (centralWidget()->height() - xzk->height()) / 3);
}

void TMainForm::hg1MouseMove(int pointerY) {
  // The grid's bottom stays put and its top moves to the pointer; with ved at y 300 and height 260
  // (bottom 560), the bar at y 296 and pointer y -20, the new height is 560 - 276 = 284.
  const int newHeight = (ved->y() + ved->height()) - (hg1->y() + pointerY);
  // Heights outside 80 to the panel height less 50 are ignored, so neither the tree nor the grid
  // collapses.
  if (newHeight >= 80 && newHeight <= leftPanel->height() - 50) ved->setFixedHeight(newHeight);
}

void TMainForm::Timer1Timer() { applyTick(editor_->tick()); }

// Paste and zoom states apply on every tick; the rest waits for a selected node, and the menus are
// rewritten only when the mask changed. The mask is a string of '0' and '1', positions 0 to 4
// being add page, delete page, delete material, copy and paste.
void TMainForm::applyTick(const TickState& s) {
  ToolButton29->setEnabled(s.pasteButton);
  ToolButton10->setEnabled(s.zoomIn);
  N10->setEnabled(s.zoomIn);
  ToolButton11->setEnabled(s.zoomOut);
  N11->setEnabled(s.zoomOut);
  if (!s.hasNode) return;
  if (s.maskChanged) {
    // Delete and copy on the toolbar share the deleteButton flag rather than the mask.
    ToolButton12->setEnabled(s.deleteButton);
    ToolButton19->setEnabled(s.deleteButton);
    for (QAction* a : insertMenuItems_) a->setEnabled(true);
    for (int i = 0; i < 5; ++i) {
      const bool on = s.mask[i] == '1';
      pomenuItems_[i]->setEnabled(on);
      editMenuItems_[i]->setEnabled(on);
    }
    ToolButton7->setEnabled(s.mask[0] == '1');
    ToolButton6->setEnabled(s.mask[1] == '1');
  }
  // Page number and node text refresh on every tick with a node, mask change or not.
  bar[1]->setText(QString::number(s.page));
  bar[3]->setText(s.nodeText);
}

void TMainForm::ToolButton30Click() { toolWindow_->setVisible(!toolWindow_->isVisible()); }

void TMainForm::TreeClick() { editor_->treeClick(); }

void TMainForm::TreeDblClick() {
  if (Tobj* m = editor_->canvas.selected()) picDblClick(m);
}

void TMainForm::picDblClick(Tobj* m) {
  // Only a double click on the material that is already selected opens its content row.
  if (m == editor_->canvas.selected()) grid_.openContentRow();
}

void TMainForm::etbClick() {
  Tobj* m = grid_.gridMaterial();
  if (!m) return;
  // The dialog works on a copy: the editor makes the confirmed change, as one step.
  Tobj edited = *m;
  if (cnfForm_->editMaterial(edited, editor_->pictureFolder)) {
    editor_->contentConfirmed(*m, edited);
    grid_.showContent(cnfForm_->shown().row, gbk::decode(cnfForm_->shown().text));
  }
  // Called whether the dialog was confirmed or cancelled.
  grid_.contentDialogClosed();
}

void TMainForm::N26Click() { form8_->exec(); }

void TMainForm::PreviewClick() {
  previewForm_->show();
  previewForm_->raise();
}

void TMainForm::CheckClick() {
  // A first showing checks by itself; an open window checks again.
  const bool open = checkForm_->isVisible();
  checkForm_->show();
  checkForm_->raise();
  if (open) checkForm_->CheckClick();
}

void TMainForm::ToolButton8Click() { startDownload(DownloadKind::Fixed); }
void TMainForm::ToolButton32Click() { startDownload(DownloadKind::Variables); }

void TMainForm::startDownload(DownloadKind kind) {
  // The canvas and page count are copied into a const snapshot before the command starts, and the
  // worker receives that with the link settings.
  auto project = std::make_shared<const ProjectSnapshot>(downloadProjectOf(editor_->canvas, editor_->pageCount));
  cardCommandStarted(kind == DownloadKind::Fixed ? CardCommandKind::DownloadFixed : CardCommandKind::DownloadVariables,
                     worker_->startDownload(kind, std::move(project), editor_->link));
}

void TMainForm::N27Click() { cardCommandStarted(CardCommandKind::Clock, worker_->startClock(editor_->link)); }

void TMainForm::N12Click() {
  cardCommandStarted(CardCommandKind::ReadConfig, worker_->startReadConfig(editor_->link));
}

void TMainForm::xzqxClick() {
  // The button is disabled so cancel is sent once; lockForCardCommand enables it again for the
  // next command.
  worker_->cancel();
  xzqx->setEnabled(false);
}

void TMainForm::cardCommandStarted(CardCommandKind kind, bool started) {
  // A command that did not start leaves the window unlocked and shows no progress.
  if (!started) return;
  lockForCardCommand(true);
  xzyj->clear();
  operator_.progress(commandLabel(kind), 0);
}

void TMainForm::cardCommandFinished(const CardCommandResult& result) {
  // Progress hides and the window unlocks before any pending close, so close() runs with the
  // worker idle.
  operator_.progressHide();
  lockForCardCommand(false);
  // How the command ended stays until the next hint.
  hintTimer_->stop();
  bar[4]->setText(statusLine(result));
  if (closeWhenIdle_) {
    // This close reaches closeEvent again, now with the worker idle, and goes on to the exit
    // sequence.
    close();
    return;
  }
  if (result.kind == CardCommandKind::ReadConfig && result.config) showConfigDialog(*result.config);
}

void TMainForm::lockForCardCommand(bool running) {
  // While a command runs every toolbar, the menu bar, the left panel, the canvas, the key catcher
  // and the tool window are disabled; the cancel button is the only one enabled.
  for (QToolBar* toolbar : findChildren<QToolBar*>()) toolbar->setEnabled(!running);
  for (QWidget* w : {static_cast<QWidget*>(menuBar()), leftPanel, static_cast<QWidget*>(frameScroll),
                     static_cast<QWidget*>(edkey), toolWindow_})
    w->setEnabled(!running);
  xzqx->setEnabled(running);
}

void TMainForm::showConfigDialog(const SerialConfig& config) {
  TForm7* shown = nullptr;
  // The save callback needs the dialog it is passed to, so the pointer is filled right after
  // construction; it is set before exec() could run the callback.
  TForm7 form7([this, &shown](const QString& idText, int baud, int parity) {
    return saveConfig(*shown, idText, baud, parity);
  }, this);
  shown = &form7;
  form7.load(config);
  form7.exec();
}

// The dialog waits for its save; the window keeps painting meanwhile.
SaveOutcome TMainForm::saveConfig(TForm7& form, const QString& idText, int baud, int parity) {
  // Stays NotOpened when the worker does not start the write.
  SaveOutcome outcome = SaveOutcome::NotOpened;
  QEventLoop wait;
  // The nested loop ends on the worker's finished signal; cardCommandFinished runs on the same
  // signal and unlocks the window.
  const auto done = connect(worker_.get(), &CardWorker::finished, &wait, [&](const CardCommandResult& r) {
    outcome = r.save;
    wait.quit();
  });
  const bool started = worker_->startWriteConfig(editor_->link, idText, baud, parity);
  cardCommandStarted(CardCommandKind::WriteConfig, started);
  if (started) {
    form.setBusy(true);
    wait.exec();
    form.setBusy(false);
  }
  // Disconnected so later commands do not write to this stack frame.
  disconnect(done);
  return outcome;
}

void TMainForm::commEnter() {
  const QStringList ports = editor_->scanPorts(scanSerialPorts());
  const QString text = editor_->link.comm;
  // Signals are blocked so the clear and refill do not overwrite link.comm through
  // currentTextChanged; the saved text was read before the clear.
  comm->blockSignals(true);
  comm->clear();
  comm->addItems(ports);
  // A port text the scan did not find (a pty from sys.ini) stays selectable.
  if (comm->findText(text) < 0) comm->insertItem(0, text);
  comm->setCurrentText(text);
  comm->blockSignals(false);
}

// Arrow and Delete keys become editor key codes with Shift and Ctrl as flags; every other key maps
// to 0 and is dropped, though the filter still swallows it.
void TMainForm::edkeyKeyDown(QKeyEvent* e) {
  const int key = e->key() == Qt::Key_Left     ? Editor::KeyLeft
                  : e->key() == Qt::Key_Up     ? Editor::KeyUp
                  : e->key() == Qt::Key_Right  ? Editor::KeyRight
                  : e->key() == Qt::Key_Down   ? Editor::KeyDown
                  : e->key() == Qt::Key_Delete ? Editor::KeyDelete
                                               : 0;
  if (key) editor_->keyDown(key, e->modifiers() & Qt::ShiftModifier, e->modifiers() & Qt::ControlModifier);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // `edkey` edits no text of its own: the window's shortcuts go first.
  if (watched == edkey && event->type() == QEvent::ShortcutOverride) return true;
  if (watched == edkey && event->type() == QEvent::KeyPress) {
    edkeyKeyDown(static_cast<QKeyEvent*>(event));
    return true;
  }
  if (watched == comm) {
    if (event->type() == QEvent::FocusIn) commEnter();
    // The port is picked from the list, never typed.
    if (event->type() == QEvent::KeyPress) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::pomenuPopup() {
  // The pointer's offset within the canvas panel.
  const QPoint pointer = pmk->mapFromGlobal(QCursor::pos()) - pmk->panelPos();
  editor_->setPastePosition(pointer.x(), pointer.y());
}

void TMainForm::insertKind(char kind) { editor_->insert(kind, false); }

void TMainForm::ToolButton10Click() {
  zoomKeepingView([this] { editor_->zoomIn(); });
}

void TMainForm::ToolButton11Click() {
  zoomKeepingView([this] { editor_->zoomOut(); });
}

void TMainForm::zoomToFitClick() {
  zoomKeepingView([this] { editor_->zoomToFit(frameScroll->viewport()->size()); });
}

// Records zoom, scroll and panel position, runs the zoom, and returns when the zoom did not
// change, as at a limit. Otherwise it hands old and new values with the anchor to keptScroll and
// sets both scroll bars from its result.
void TMainForm::zoomKeepingView(const std::function<void()>& zoom) {
  const Canvas& c = editor_->canvas;
  const int oldZoom = c.zoom;
  const QPoint oldScroll(frameScroll->horizontalScrollBar()->value(), frameScroll->verticalScrollBar()->value());
  const QPoint oldPanelPos = pmk->panelPos();
  // The selected material's centre, else the middle of the view, in panel pixels.
  const QPoint anchor = c.selected() ? c.selected()->box.center()
                                     : frameScroll->viewport()->rect().center() + oldScroll - oldPanelPos;
  zoom();
  if (c.zoom == oldZoom) return;
  // The frame takes its new size now, so the panel's new place is known.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  pmk->centrePanel();
  const QPoint scroll = keptScroll(anchor, oldZoom, c.zoom, oldScroll, oldPanelPos, pmk->panelPos());
  frameScroll->horizontalScrollBar()->setValue(scroll.x());
  frameScroll->verticalScrollBar()->setValue(scroll.y());
}

void TMainForm::showHint(const QString& text) {
  bar[4]->setText(text);
  hintTimer_->start();
}

// repaint() paints the panel at once instead of waiting for the event loop.
void TMainForm::showProgress(const QString& text, int percent) {
  placeProgressPanel();
  xzts->setText(text);
  xzjd->setValue(percent);
  xzk->show();
  xzk->raise();
  xzk->repaint();
}

void TMainForm::hideProgress() {
  xzk->hide();
  // A panel left over the configuration dialog goes back to the central widget and is recentred.
  if (xzk->parentWidget() != centralWidget()) xzk->setParent(centralWidget());
  FormResize();
}

// Over the window, or over the serial configuration dialog while it saves:
// the dialog is modal, and its cancel must be reachable.
void TMainForm::placeProgressPanel() {
  // dynamic_cast yields null when there is no modal widget or it is not a TForm7, and the central
  // widget is used; over the dialog the panel covers its whole rect.
  QWidget* host = dynamic_cast<TForm7*>(QApplication::activeModalWidget());
  if (!host) host = centralWidget();
  if (xzk->parentWidget() == host) return;
  xzk->setParent(host);
  if (host == centralWidget())
    FormResize();
  else
    xzk->setGeometry(host->rect());
}
