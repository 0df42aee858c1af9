// The main window's editing comfort: shortcuts bound to their commands, undo
// and redo in the menu, zoom that keeps the view, Qt's texts in Chinese and
// message boxes with the icon of what they say.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>

#include "base/operator.h"
#include "support/loaded_editor.h"
#include "ui/qt_translations.h"
#include "ui/tframe2.h"
#include "ui/tmainform.h"
#include "ui/ui_operator.h"

namespace {

// What a modal window opened by a command showed; it is closed at once.
struct Modal {
  QString kind;  // "message", "file" or "" when none opened
  QString text;
};

// Arms a one-shot catch of the next modal window.
class ModalCatcher {
 public:
  // Polls every 20 ms for the active modal window, records the first one found, closes it and
  // stops, so only one modal is caught. Closing a question box this way counts as cancel, which
  // the Delete case relies on.
  explicit ModalCatcher(Modal& seen) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [&seen, this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      if (auto* box = qobject_cast<QMessageBox*>(w)) seen = {"message", box->text()};
      else if (qobject_cast<QFileDialog*>(w)) seen = {"file", w->windowTitle()};
      else seen = {w->metaObject()->className(), {}};
      w->close();
      timer_.stop();
    });
    timer_.start();
  }

 private:
  // Owned by the catcher, so polling ends when the catcher goes out of scope and a later modal is
  // never caught by mistake.
  QTimer timer_;
};

// Matches on the visible texts of the top-level menu and of its item and returns the first match,
// or nullptr when none matches.
QAction* menuItem(QMainWindow& form, const QString& menu, const QString& caption) {
  for (QAction* m : form.menuBar()->actions()) {
    if (m->text() != menu || !m->menu()) continue;
    for (QAction* a : m->menu()->actions())
      if (a->text() == caption) return a;
  }
  return nullptr;
}

// The project has zoom 1 (first header field) and two pages (last field), with one text material
// 字符1 at 0,0 sized 48 x 16 on page 1.
class MainFormEditing : public ::testing::Test {
 public:
  void SetUp() override {
    ProjectFolder::writeLines(folder.prg("t.prg"),
                              {"1,128,64,0,2", "1", "字符1", "0", "0", "48", "16", "a", "1101"});
    form = std::make_unique<TMainForm>(folder.program(), folder.prg("t.prg"));
    form->resize(1000, 700);
    form->show();
    form->activateWindow();
    // Keys are sent to the focus widget, so the window must be active before any test types.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  Editor& editor() { return form->editor(); }
  Tobj* material(const QString& name) { return editor().canvas.find(gbk::encode(name)); }
  // Mimics a tree click: selects the node, runs the click handler, then runs Timer1Timer once
  // directly so the state it refreshes is current without waiting for its timer.
  void click(TreeNode* node) {
    editor().tree.select(node);
    form->TreeClick();
    form->Timer1Timer();
  }
  void clickMaterial(const QString& name) { click(editor().tree.nodeOf(material(name))); }
  // Keys meant for the canvas are delivered to this line edit; the shortcut test checks that it
  // holds the focus.
  QWidget* keyCatcher() { return form->findChild<QLineEdit*>("edkey"); }

  ProjectFolder folder;
  std::unique_ptr<TMainForm> form;
};

// One shortcut case: the menu and item captions, the keys expected on the item, an optional setup
// and a check run after the keys.
struct ShortcutCase {
  const char* name;
  const char* menu;
  const char* item;
  QKeySequence keys;
  std::function<void(MainFormEditing&)> prepare;
  std::function<void(MainFormEditing&, const Modal&)> check;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }

class Shortcuts : public MainFormEditing, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcuts, RunTheCommandOfTheirMenuItem) {
  const ShortcutCase& c = GetParam();
  QAction* item = menuItem(*form, QString::fromUtf8(c.menu), QString::fromUtf8(c.item));
  ASSERT_NE(item, nullptr) << c.item;
  // The key sequence must be set on the menu's own action, which is also what shows it beside the
  // item.
  EXPECT_TRUE(item->shortcuts().contains(c.keys)) << "not shown beside its menu item";
  if (c.prepare) c.prepare(*this);
  Modal seen;
  {
    ModalCatcher catcher(seen);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, keyCatcher()) << "keys on the canvas arrive at the key catcher";
    // The keys go to the focused widget, not to the action, so the window's shortcut routing is
    // what runs the command.
    QTest::keySequence(focus, c.keys);
    // Waiting 60 ms gives the 20 ms catcher time to catch and close a modal; the braces then drop
    // the catcher before the check.
    QTest::qWait(60);
  }
  c.check(*this, seen);
}

INSTANTIATE_TEST_SUITE_P(
    MainForm, Shortcuts,
    ::testing::Values(
        ShortcutCase{"New", "文件", "新建工程", QKeySequence(Qt::CTRL | Qt::Key_N), nullptr,
                     [](MainFormEditing& t, const Modal&) {
                       // New replaces the loaded t.prg with a fresh test.prg, which the title
                       // shows.
                       EXPECT_EQ(t.form->windowTitle(), "KVO-LED-R2017-FX   [ test.prg ]");
                     }},
        ShortcutCase{"Open", "文件", "打开工程", QKeySequence(Qt::CTRL | Qt::Key_O), nullptr,
                     [](MainFormEditing&, const Modal& seen) { EXPECT_EQ(seen.kind, "file"); }},
        ShortcutCase{"SaveAs", "文件", "工程另存为", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), nullptr,
                     [](MainFormEditing&, const Modal& seen) { EXPECT_EQ(seen.kind, "file"); }},
        ShortcutCase{"Save", "文件", "保存工程", QKeySequence(Qt::CTRL | Qt::Key_S),
                     [](MainFormEditing& t) {
                       t.clickMaterial("字符1");
                       // Moving the material one pixel right makes the project modified, so the
                       // save has something to write.
                       t.editor().keyDown(Editor::KeyRight, false, false);
                     },
                     [](MainFormEditing& t, const Modal&) {
                       EXPECT_FALSE(t.editor().modified());
                       // The saved material lines read x 1, y 0, width 48: the one-pixel move from
                       // x 0 reached the file.
                       EXPECT_TRUE(ProjectFolder::read(t.folder.prg("t.prg")).contains("\r\n1\r\n0\r\n48"));
                     }},
        ShortcutCase{"Delete", "编辑", "删除当前素材", QKeySequence(Qt::Key_Delete),
                     [](MainFormEditing& t) { t.clickMaterial("字符1"); },
                     [](MainFormEditing& t, const Modal& seen) {
                       // The caught question was closed, which counts as cancel, so the material
                       // must survive.
                       EXPECT_EQ(seen.text, "确定删除当前素材吗?");
                       EXPECT_NE(t.material("字符1"), nullptr) << "the question was closed: cancel";
                     }},
        ShortcutCase{"Copy", "编辑", "复制素材", QKeySequence(Qt::CTRL | Qt::Key_C),
                     [](MainFormEditing& t) { t.clickMaterial("字符1"); },
                     [](MainFormEditing& t, const Modal&) { EXPECT_EQ(t.editor().clipboard, t.material("字符1")); }},
        ShortcutCase{"Paste", "编辑", "粘贴素材", QKeySequence(Qt::CTRL | Qt::Key_V),
                     [](MainFormEditing& t) {
                       t.clickMaterial("字符1");
                       t.editor().copyMaterial();
                       // Pasting onto the page 2 node makes the copy 字符2 and places it on page 2.
                       t.click(t.editor().tree.pageNode(2));
                     },
                     [](MainFormEditing& t, const Modal&) {
                       ASSERT_NE(t.material("字符2"), nullptr);
                       EXPECT_EQ(t.material("字符2")->page, 2);
                     }},
        ShortcutCase{"Undo", "编辑", "撤销", QKeySequence(Qt::CTRL | Qt::Key_Z),
                     [](MainFormEditing& t) {
                       t.click(t.editor().tree.pageNode(1));
                       // Inserting a text on page 1 adds 字符2; Ctrl+Z must remove it again.
                       t.editor().insert('1', false);
                     },
                     [](MainFormEditing& t, const Modal&) { EXPECT_EQ(t.material("字符2"), nullptr); }},
        ShortcutCase{"Redo", "编辑", "重做", QKeySequence(Qt::CTRL | Qt::Key_Y),
                     [](MainFormEditing& t) {
                       t.click(t.editor().tree.pageNode(1));
                       t.editor().insert('1', false);
                       // The undo leaves one step to redo, so the redo shortcut has something to
                       // restore.
                       t.editor().undo();
                     },
                     [](MainFormEditing& t, const Modal&) { EXPECT_NE(t.material("字符2"), nullptr); }},
        ShortcutCase{"RedoWithShift", "编辑", "重做", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                     [](MainFormEditing& t) {
                       t.click(t.editor().tree.pageNode(1));
                       t.editor().insert('1', false);
                       t.editor().undo();
                     },
                     [](MainFormEditing& t, const Modal&) { EXPECT_NE(t.material("字符2"), nullptr); }},
        ShortcutCase{"ZoomIn", "窗口", "放大显示窗", QKeySequence(Qt::CTRL | Qt::Key_Plus), nullptr,
                     [](MainFormEditing& t, const Modal&) { EXPECT_EQ(t.editor().canvas.zoom, 2); }},
        ShortcutCase{"ZoomOut", "窗口", "缩小显示窗", QKeySequence(Qt::CTRL | Qt::Key_Minus),
                     [](MainFormEditing& t) { t.editor().zoomIn(); },
                     [](MainFormEditing& t, const Modal&) { EXPECT_EQ(t.editor().canvas.zoom, 1); }}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

// With the address field focused, Delete edits its text and must not delete the selected material.
TEST_F(MainFormEditing, CanvasKeysEditTextInTextFields) {
  clickMaterial("字符1");
  auto* address = form->findChild<QLineEdit*>("IPstr");
  ASSERT_NE(address, nullptr);
  address->setFocus();
  address->selectAll();
  QTest::keyClick(address, Qt::Key_Delete);
  EXPECT_EQ(address->text(), "");
  EXPECT_NE(material("字符1"), nullptr);
}

// Undo and redo follow the editor's history: both off at load, undo on after an insert, redo on
// only after an undo.
TEST_F(MainFormEditing, UndoAndRedoAreEnabledOnlyWhenPossible) {
  QAction* undo = menuItem(*form, "编辑", "撤销");
  QAction* redo = menuItem(*form, "编辑", "重做");
  ASSERT_TRUE(undo && redo);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  click(editor().tree.pageNode(1));
  editor().insert('1', false);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
  undo->trigger();
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  redo->trigger();
  EXPECT_NE(material("字符2"), nullptr);
}

// With the root selected only adding is enabled; the added page becomes tree node 显示页3, and
// selecting it enables delete and disables add.
TEST_F(MainFormEditing, PagesAreAddedFromTheirEnabledCommands) {
  click(editor().tree.root());
  QAction* add = menuItem(*form, "编辑", "增加显示页");
  QAction* del = menuItem(*form, "编辑", "删除当前显示页");
  ASSERT_TRUE(add && del);
  EXPECT_TRUE(add->isEnabled());
  EXPECT_FALSE(del->isEnabled());
  add->trigger();
  EXPECT_EQ(editor().pageCount, 3);
  QTreeWidgetItem* root = form->Tree->topLevelItem(0);
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->child(2)->text(0), "显示页3");
  click(editor().tree.pageNode(3));
  EXPECT_FALSE(add->isEnabled());
  EXPECT_TRUE(del->isEnabled());
}

// Where the selected material, or the middle of the view, is on the screen.
QPoint onScreen(TMainForm& form, QPoint inPanel) {
  // Maps a panel pixel into the scroll area's viewport, so positions compare on screen across
  // zooms and scroll changes.
  auto* scroll = form.findChild<QScrollArea*>("Panel4");
  return form.pmk->mapTo(scroll->viewport(), form.pmk->panelPos() + inPanel);
}

// The 400 x 300 project loads at zoom 2, so each ToolButton10Click steps the zoom to 3 then 4; a
// 4-pixel Manhattan tolerance covers rounding.
TEST_F(MainFormEditing, ZoomKeepsTheSelectedMaterialWhereItIs) {
  ProjectFolder::writeLines(folder.prg("big.prg"),
                            {"2,400,300,0,1", "1", "字符1", "300", "150", "48", "16", "a", "1101"});
  editor().projectPath = folder.prg("big.prg");
  editor().load();
  clickMaterial("字符1");
  Tobj* m = material("字符1");
  for (int zoom : {3, 4}) {
    const QPoint before = onScreen(*form, m->box.center());
    form->ToolButton10Click();
    ASSERT_EQ(editor().canvas.zoom, zoom);
    const QPoint after = onScreen(*form, m->box.center());
    EXPECT_LE((after - before).manhattanLength(), 4)
        << "at zoom " << zoom << ": from " << before.x() << "," << before.y() << " to " << after.x() << ","
        << after.y();
  }
}

// The sign pixel under the viewport middle must scale by 3/2 from zoom 2 to 3: a before of
// (200,100) panel pixels should become about (300,150).
TEST_F(MainFormEditing, ZoomWithoutSelectionKeepsTheMiddleOfTheView) {
  ProjectFolder::writeLines(folder.prg("big.prg"), {"2,400,300,0,1"});
  editor().projectPath = folder.prg("big.prg");
  editor().load();
  auto* scroll = form->findChild<QScrollArea*>("Panel4");
  scroll->horizontalScrollBar()->setValue(100);
  scroll->verticalScrollBar()->setValue(40);
  const QPoint middle = scroll->viewport()->rect().center();
  // The sign pixel in the middle of the view, in zoom-2 panel pixels.
  const QPoint before = form->pmk->mapFrom(scroll->viewport(), middle) - form->pmk->panelPos();
  form->ToolButton10Click();
  const QPoint after = form->pmk->mapFrom(scroll->viewport(), middle) - form->pmk->panelPos();
  EXPECT_LE((after - before * 3 / 2).manhattanLength(), 4);
}

// The chosen zoom must fit the 128 x 64 sign, and either be 5 or be such that one step more would
// overflow the viewport width or height.
TEST_F(MainFormEditing, FitWindowPicksTheLargestZoomThatFits) {
  auto* scroll = form->findChild<QScrollArea*>("Panel4");
  form->zoomToFitClick();
  const QSize room = scroll->viewport()->size();
  const int z = editor().canvas.zoom;
  EXPECT_LE(128 * z, room.width());
  EXPECT_LE(64 * z, room.height());
  EXPECT_TRUE(z == 5 || 128 * (z + 1) > room.width() || 64 * (z + 1) > room.height()) << z;
  EXPECT_GT(z, 1) << "a 128 x 64 sign fits at more than zoom 1 here";
}

// For each caption a zero-delay timer fires inside the message box's own event loop, records its
// icon, OK text and width, then accepts so message returns.
TEST(QtTexts, MessageBoxesSpeakChineseAndShowWhatTheySay) {
  ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()));
  QWidget parent;
  UiOperator op(&parent);
  struct Case {
    QString caption;
    QMessageBox::Icon icon;
  } cases[] = {{kErrorCaption, QMessageBox::Critical},
               {kCardErrorCaption, QMessageBox::Critical},
               {kInsertFailedCaption, QMessageBox::Critical},
               {QStringLiteral("保存提示"), QMessageBox::Information}};
  for (const Case& c : cases) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString ok;
    int width = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      icon = box->icon();
      ok = box->button(QMessageBox::Ok)->text();
      width = box->width();
      box->accept();
    });
    op.message(QStringLiteral("x"), c.caption);
    EXPECT_EQ(icon, c.icon) << c.caption.toStdString();
    EXPECT_EQ(ok, QStringLiteral("确定"));
    // The box must be wider than its caption drawn in the application font.
    EXPECT_GT(width, QFontMetrics(QApplication::font()).horizontalAdvance(c.caption)) << "the caption fits";
  }
  // Removes the installed translators so later tests see Qt's untranslated texts.
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
}

}  // namespace
