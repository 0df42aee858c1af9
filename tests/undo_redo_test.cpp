// Undo and redo of every kind of edit: one step per action, and each brings
// back exactly what was there, down to the bytes a save writes.
#include <gtest/gtest.h>

#include <QHash>

#include <functional>

#include "app/project_file.h"
#include "base/text_file.h"
#include "properties/property_grid.h"
#include "support/grid_typing.h"
#include "support/loaded_editor.h"

namespace {

// Everything a person can see of the project, and what a save would write.
struct View {
  QStringList materials;  // stacking order, back to front
  QStringList tree;
  QString sign;
  int currentPage = 0;
  QString selected;
  QString treeSelected;
  bool modified = false;
  QList<QByteArray> saved;
};

QString describe(const Tobj& m) {
  const size_t image = qHash(QByteArrayView(m.image.constBits(), m.image.sizeInBytes()));
  return QString("%1 p%2 l%3 %4,%5 %6x%7 box(%8,%9 %10x%11) %12 [%13] img%14")
      .arg(gbk::decode(m.name))
      .arg(m.page)
      .arg(m.lock)
      .arg(m.x)
      .arg(m.y)
      .arg(m.width)
      .arg(m.height)
      .arg(m.box.x())
      .arg(m.box.y())
      .arg(m.box.width())
      .arg(m.box.height())
      .arg(QString::fromLatin1(m.code))
      .arg(gbk::decode(m.content))
      .arg(image);
}

void dumpTree(const TreeNode& node, int depth, QStringList& out) {
  out << QString(depth * 2, ' ') + gbk::decode(node.text);
  for (const auto& child : node.children) dumpTree(*child, depth + 1, out);
}

// The cases of the table below act on the fixture, so its members are public.
class UndoRedo : public ::testing::Test {
 public:
  void SetUp() override {
    loadProject(editor, folder,
                {"1,128,64,1,3",
                 "1", "字符1", "0", "0", "48", "16", "abc", "1101",
                 "1", "表格1", "10", "20", "50", "20", "25,25;10,10", "2210",
                 "1", "字符变量1", "60", "30", "48", "16", "ABC", "61010010",
                 "2", "字符2", "8", "8", "48", "16", "p2", "1101",
                 "3", "时间1", "0", "40", "48", "16", "12:00", "4101"});
  }

  View view() const {
    View v;
    for (const Tobj* m : editor.canvas.stackingOrder()) v.materials << describe(*m);
    dumpTree(*editor.tree.root(), 0, v.tree);
    const Canvas& c = editor.canvas;
    v.sign = QString("%1x%2 colour %3 pages %4").arg(c.signWidth).arg(c.signHeight).arg(c.colourType).arg(editor.pageCount);
    v.currentPage = c.currentPage;
    v.selected = c.selected() ? gbk::decode(c.selected()->name) : QString();
    v.treeSelected = editor.tree.selected() ? gbk::decode(editor.tree.selected()->text) : QString();
    v.modified = editor.modified();
    v.saved = projectfile::write(editor.header(), editor.canvas.stackingOrder());
    return v;
  }

  void click(TreeNode* node) {
    editor.tree.select(node);
    editor.treeClick();
  }
  void clickMaterial(const QString& name) { click(editor.tree.nodeOf(material(name))); }
  void clickPage(int page) { click(editor.tree.pageNode(page)); }
  Tobj* material(const QString& name) const { return editor.canvas.find(gbk::encode(name)); }
  int rowOf(const QString& key) { return gridRowOf(grid, key); }
  // Opens the editor on the row, enters it and applies the text.
  void type(const QString& key, const QString& text) { typeIntoGrid(grid, key, text); }
  void drag(Tobj* m, QPoint by) {
    const QPoint at = m->box.center();  // clear of the handles
    editor.press(at);
    editor.dragMaterial(at + by / 2);
    editor.dragMaterial(at + by);
    editor.releaseMaterial();
  }
  void dragHandle(Handle h, QPoint by) {
    const QPoint at = editor.canvas.handleRect(h).center();
    editor.press(at);
    editor.dragHandle(at + by);
    editor.releaseHandle();
  }

  ProjectFolder folder;
  ScriptedOperator op;
  Editor editor{op};
  PropertyGrid grid{editor};
};

void expectSame(const View& got, const View& want, const char* when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(got.materials, want.materials);
  EXPECT_EQ(got.tree, want.tree);
  EXPECT_EQ(got.sign, want.sign);
  EXPECT_EQ(got.currentPage, want.currentPage);
  EXPECT_EQ(got.selected, want.selected);
  EXPECT_EQ(got.treeSelected, want.treeSelected);
  EXPECT_EQ(got.modified, want.modified);
  EXPECT_EQ(got.saved, want.saved);
}

struct EditCase {
  const char* name;
  std::function<void(UndoRedo&)> prepare;  // selection and the like: not an edit
  std::function<void(UndoRedo&)> edit;     // one action of the person
  bool marksModified = true;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class EditSteps : public UndoRedo, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditSteps, UndoBringsBackTheStateBeforeAndRedoTheStateAfter) {
  const EditCase& c = GetParam();
  if (c.prepare) c.prepare(*this);
  const View before = view();
  ASSERT_FALSE(before.modified);
  c.edit(*this);
  const View after = view();
  ASSERT_NE(after.saved, before.saved) << "the edit changed nothing a save would write";
  EXPECT_EQ(after.modified, c.marksModified);
  ASSERT_EQ(editor.undoStack().count(), 1) << "one action, one step";

  editor.undo();
  expectSame(view(), before, "after undo");
  EXPECT_FALSE(editor.undoStack().canUndo());
  editor.redo();
  View redone = after;
  redone.modified = true;  // away from the state last loaded
  expectSame(view(), redone, "after redo");
  editor.undo();
  expectSame(view(), before, "after a second undo");
}

void pressArrows(UndoRedo& t, std::initializer_list<int> keys, bool shift = false) {
  for (int key : keys) t.editor.keyDown(key, shift, false);
}

INSTANTIATE_TEST_SUITE_P(
    Editor, EditSteps,
    ::testing::Values(
        EditCase{"InsertText", [](UndoRedo& t) { t.clickPage(1); },
                 [](UndoRedo& t) { t.editor.insert('1', false); }},
        // Inserting a table runs the stacking pass: the order comes back too.
        EditCase{"InsertTable", [](UndoRedo& t) { t.clickPage(1); },
                 [](UndoRedo& t) { t.editor.insert('2', false); }},
        EditCase{"PasteOnAnotherPage",
                 [](UndoRedo& t) {
                   t.clickMaterial("字符1");
                   t.editor.copyMaterial();
                   t.clickPage(2);
                 },
                 [](UndoRedo& t) { t.editor.pasteMaterial(); }},
        EditCase{"DeleteMaterial", [](UndoRedo& t) { t.clickMaterial("表格1"); },
                 [](UndoRedo& t) {
                   t.op.answers = {Answer::Ok};
                   t.editor.deleteMaterial();
                 }},
        EditCase{"DeleteKey", [](UndoRedo& t) { t.clickMaterial("字符变量1"); },
                 [](UndoRedo& t) {
                   t.op.answers = {Answer::Ok};
                   t.editor.keyDown(Editor::KeyDelete, false, false);
                 }},
        EditCase{"DragMove", [](UndoRedo& t) { t.clickMaterial("字符1"); },
                 [](UndoRedo& t) { t.drag(t.material("字符1"), QPoint(20, 10)); }},
        EditCase{"HandleResize", [](UndoRedo& t) { t.clickMaterial("表格1"); },
                 [](UndoRedo& t) { t.dragHandle(Handle::br, QPoint(12, 6)); }},
        EditCase{"RunOfArrowKeys", [](UndoRedo& t) { t.clickMaterial("字符1"); },
                 [](UndoRedo& t) {
                   pressArrows(t, {Editor::KeyRight, Editor::KeyRight, Editor::KeyDown, Editor::KeyRight});
                 }},
        EditCase{"RunOfShiftArrows", [](UndoRedo& t) { t.clickMaterial("字符1"); },
                 [](UndoRedo& t) { pressArrows(t, {Editor::KeyLeft, Editor::KeyLeft, Editor::KeyUp}, true); }},
        EditCase{"GridX", [](UndoRedo& t) { t.clickMaterial("字符变量1"); },
                 [](UndoRedo& t) { t.type("X坐标", "20"); }},
        EditCase{"GridColour", [](UndoRedo& t) { t.clickMaterial("字符1"); },
                 [](UndoRedo& t) { t.type("颜色", "红色"); }},
        EditCase{"GridSignWidth", [](UndoRedo& t) { t.click(t.editor.tree.root()); },
                 [](UndoRedo& t) { t.type("宽度", "96"); }},
        // Changing the colour type re-renders every material; undo renders them back.
        EditCase{"GridColourType", [](UndoRedo& t) { t.click(t.editor.tree.root()); },
                 [](UndoRedo& t) { t.type("基色", "单基色"); }},
        EditCase{"ContentDialog", [](UndoRedo& t) { t.clickMaterial("字符变量1"); },
                 [](UndoRedo& t) {
                   Tobj* m = t.material("字符变量1");
                   Tobj edited = *m;
                   edited.content = "XYZ";
                   edited.code = "6101007B0008";
                   edited.lock = 1;
                   t.editor.contentConfirmed(*m, edited);
                 }},
        // A lock does not mark the project modified; it is still a step.
        EditCase{"LockAll", nullptr, [](UndoRedo& t) { t.editor.lockAll(1); }, false},
        EditCase{"LockSelected", [](UndoRedo& t) { t.clickMaterial("时间1"); },
                 [](UndoRedo& t) { t.editor.lockSelected(1); }, false},
        EditCase{"AddPage", [](UndoRedo& t) { t.click(t.editor.tree.root()); },
                 [](UndoRedo& t) { t.editor.addPage(); }},
        // Page 2 goes with its material; page 3 and its time field move down.
        EditCase{"DeletePage", [](UndoRedo& t) { t.clickPage(2); },
                 [](UndoRedo& t) {
                   t.op.answers = {Answer::Ok};
                   t.editor.deletePage();
                 }}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(UndoRedo, ModifiedFlagFollowsTheSavedState) {
  clickMaterial("字符1");
  editor.keyDown(Editor::KeyRight, false, false);
  clickMaterial("表格1");  // ends the run of keys
  ASSERT_TRUE(editor.save());
  EXPECT_FALSE(editor.modified());
  const QList<QByteArray> saved = *textfile::readLines(folder.prg("t.prg"));

  clickMaterial("字符变量1");
  editor.keyDown(Editor::KeyDown, false, false);
  EXPECT_TRUE(editor.modified());
  editor.undo();
  EXPECT_FALSE(editor.modified()) << "back at the saved state";
  EXPECT_EQ(projectfile::write(editor.header(), editor.canvas.stackingOrder()), saved);
  editor.undo();
  EXPECT_TRUE(editor.modified()) << "before the saved state";
  editor.redo();
  EXPECT_FALSE(editor.modified());
  editor.redo();
  EXPECT_TRUE(editor.modified());
  EXPECT_FALSE(editor.undoStack().canRedo());
}

TEST_F(UndoRedo, RunsOfKeysEndWhenTheSelectionChanges) {
  clickMaterial("字符1");
  editor.keyDown(Editor::KeyRight, false, false);
  editor.keyDown(Editor::KeyRight, false, false);
  clickMaterial("字符变量1");
  editor.keyDown(Editor::KeyDown, false, false);
  clickMaterial("字符1");
  editor.keyDown(Editor::KeyRight, false, false);
  EXPECT_EQ(editor.undoStack().count(), 3);
  editor.undo();
  EXPECT_EQ(material("字符1")->x, 2);
  editor.undo();
  EXPECT_EQ(material("字符变量1")->y, 30);
  EXPECT_EQ(material("字符1")->x, 2);
  editor.undo();
  EXPECT_EQ(material("字符1")->x, 0);
}

TEST_F(UndoRedo, ArrowsThatEndWhereTheyStartedLeaveNoStep) {
  clickMaterial("字符1");
  editor.keyDown(Editor::KeyRight, false, false);
  editor.keyDown(Editor::KeyLeft, false, false);
  EXPECT_EQ(editor.undoStack().count(), 0);
  EXPECT_FALSE(editor.undoStack().canUndo());
}

TEST_F(UndoRedo, NothingIsAStepThatChangesNothing) {
  clickMaterial("字符1");
  editor.keyDown(Editor::KeyLeft, false, false);  // at X 0 already
  drag(material("字符1"), QPoint(1, 1));          // within the two-pixel dead zone
  type("X坐标", "500");                           // refused
  clickMaterial("表格1");
  editor.insert('2', false);                       // no page node selected
  EXPECT_EQ(editor.undoStack().count(), 0);
}

TEST_F(UndoRedo, NewAndOpenStartAnEmptyHistory) {
  clickPage(1);
  editor.insert('1', false);
  ASSERT_TRUE(editor.undoStack().canUndo());
  op.answers = {Answer::No};
  editor.newProject();
  EXPECT_FALSE(editor.undoStack().canUndo());
  EXPECT_FALSE(editor.modified());

  clickPage(1);
  editor.insert('1', false);
  op.answers = {Answer::No};
  op.files = {folder.prg("t.prg")};
  editor.openProject();
  EXPECT_FALSE(editor.undoStack().canUndo());
  EXPECT_FALSE(editor.undoStack().canRedo());
}

TEST_F(UndoRedo, UndoingADeleteDoesNotRefillTheClipboard) {
  clickMaterial("字符1");
  editor.copyMaterial();
  op.answers = {Answer::Ok};
  editor.deleteMaterial();
  EXPECT_EQ(editor.clipboard, nullptr);
  editor.undo();
  ASSERT_NE(material("字符1"), nullptr);
  // The clipboard held the material, not a copy: once gone it stays empty.
  EXPECT_EQ(editor.clipboard, nullptr);
}

}  // namespace
