// Adding and deleting display pages, with the tree and the file after a save,
// and the status-bar hints of commands that do nothing.
#include <gtest/gtest.h>

#include "support/loaded_editor.h"

namespace {

// Flattens the tree into one line per node, indented two spaces per depth, so a whole tree
// compares as one list.
QStringList treeTexts(const TreeNode& node, int depth = 0) {
  QStringList out{QString(depth * 2, ' ') + gbk::decode(node.text)};
  for (const auto& child : node.children) out << treeTexts(*child, depth + 1);
  return out;
}

class PageCommands : public LoadedEditorTest {
 protected:
  void SetUp() override {
    // Collects every hint the editor emits, in order, so a test can check that a command said
    // nothing or said exactly one thing.
    QObject::connect(&editor, &Editor::hint, [this](const QString& text) { hints << text; });
  }
  // Unlike the main window's click, this runs only the editor's tree click, with no timer tick.
  void click(TreeNode* node) {
    editor.tree.select(node);
    editor.treeClick();
  }
  QStringList tree() const { return treeTexts(*editor.tree.root()); }
  // Saves and reads the project file back as lines.
  QStringList savedLines() {
    // The save must succeed; the file is read back as GBK and split on CR LF.
    EXPECT_TRUE(editor.save());
    QStringList lines = gbk::decode(ProjectFolder::read(folder.prg("t.prg"))).split("\r\n");
    lines.removeLast();  // after the last CR LF
    return lines;
  }

  QStringList hints;
};

// Eight adds from the root reach nine pages while page 1 and the root selection stay; the ninth
// add is refused with a hint and changes nothing.
TEST_F(PageCommands, AddAppendsPagesUpToNine) {
  load("1,128,64,0,1", {{1, "字符1", 0, 0, 48, 16, "a", "1101"}});
  click(editor.tree.root());
  for (int i = 0; i < 8; ++i) editor.addPage();
  EXPECT_EQ(editor.pageCount, 9);
  EXPECT_EQ(editor.canvas.currentPage, 1);
  EXPECT_EQ(editor.tree.selected(), editor.tree.root());
  EXPECT_TRUE(hints.isEmpty());
  editor.addPage();
  EXPECT_EQ(editor.pageCount, 9);
  EXPECT_EQ(hints, QStringList{"显示页已有9页，不能再增加"});
  EXPECT_EQ(tree(), QStringList({"控制卡", "  显示页1", "    字符1", "  显示页2", "  显示页3", "  显示页4",
                                 "  显示页5", "  显示页6", "  显示页7", "  显示页8", "  显示页9"}));
  // Loading appends "0000" to every code, so a save writes it back longer.
  EXPECT_EQ(savedLines(), QStringList({"1,128,64,0,9", "1", "字符1", "0", "0", "48", "16", "a", "11010000"}));
}

TEST_F(PageCommands, AnAddedPageTakesInTheMaterialsThatWereAboveThePageCount) {
  load("1,128,64,0,1", {{1, "字符1", 0, 0, 48, 16, "a", "1101"}, {2, "字符2", 0, 0, 48, 16, "b", "1101"}});
  // A material whose page is above the page count hangs directly under the root until that page
  // exists.
  ASSERT_EQ(tree(), QStringList({"控制卡", "  显示页1", "    字符1", "  字符2"}));
  click(editor.tree.root());
  editor.addPage();
  EXPECT_EQ(tree(), QStringList({"控制卡", "  显示页1", "    字符1", "  显示页2", "    字符2"}));
}

TEST_F(PageCommands, DeleteNamesItsMaterialsAndLaterPagesMoveDown) {
  // The first field holds the page, with 16 added for a locked material: 18 is page 2 locked and
  // 17 below is page 1 locked.
  load("1,128,64,0,3", {{1, "字符1", 0, 0, 48, 16, "a", "1101"},
                        {2, "字符2", 8, 8, 48, 16, "b", "1101"},
                        {18, "字符3", 0, 0, 48, 16, "c", "1101"},  // page 2, locked
                        {3, "时间1", 0, 16, 48, 16, "12:00", "4101"}});
  // 字符2 is copied first, so deleting its page must also empty the clipboard.
  click(editor.tree.nodeOf(material("字符2")));
  editor.copyMaterial();
  click(editor.tree.pageNode(2));
  // The scripted operator answers the delete question with Ok.
  op.answers = {Answer::Ok};
  editor.deletePage();

  ASSERT_EQ(op.calls.size(), 1);
  EXPECT_EQ(op.calls[0].kind, "question");
  // The question counts the page's two materials, 字符2 and the locked 字符3; the lock does not
  // protect them.
  EXPECT_EQ(op.calls[0].text, "确定删除显示页2及其中的2个素材吗?");
  EXPECT_EQ(op.calls[0].caption, "删除显示页");
  EXPECT_EQ(editor.pageCount, 2);
  EXPECT_EQ(material("字符2"), nullptr);
  EXPECT_EQ(editor.clipboard, nullptr);
  // 时间1 moves down from page 3 to page 2, which becomes the shown page, so it is visible while
  // page 1's 字符1 is hidden.
  EXPECT_EQ(material("时间1")->page, 2);
  EXPECT_EQ(editor.canvas.currentPage, 2);
  EXPECT_TRUE(material("时间1")->visible);
  EXPECT_FALSE(material("字符1")->visible);
  EXPECT_EQ(editor.tree.selected(), editor.tree.pageNode(2));
  EXPECT_TRUE(editor.modified());
  EXPECT_EQ(tree(), QStringList({"控制卡", "  显示页1", "    字符1", "  显示页2", "    时间1"}));
  // The header's page count drops to 2 and the remaining materials are written with their page
  // numbers renumbered.
  EXPECT_EQ(savedLines(), QStringList({"1,128,64,0,2",
                                       "1", "字符1", "0", "0", "48", "16", "a", "11010000",
                                       "2", "时间1", "0", "16", "48", "16", "12:00", "41010000"}));
}

TEST_F(PageCommands, DeletingTheLastPageShowsThePageBeforeIt) {
  load("1,128,64,0,2", {{1, "字符1", 0, 0, 48, 16, "a", "1101"}});
  click(editor.tree.pageNode(2));
  op.answers = {Answer::Ok};
  editor.deletePage();
  EXPECT_EQ(op.calls[0].text, "确定删除显示页2吗?");
  EXPECT_EQ(editor.pageCount, 1);
  EXPECT_EQ(editor.canvas.currentPage, 1);
  EXPECT_TRUE(material("字符1")->visible);
  EXPECT_EQ(tree(), QStringList({"控制卡", "  显示页1", "    字符1"}));
}

// A cancelled delete changes nothing: the page count, the material, the modified flag and the undo
// stack all stay as loaded.
TEST_F(PageCommands, CancelAndTheOnlyPageLeaveEverything) {
  load("1,128,64,0,2", {{2, "字符1", 0, 0, 48, 16, "a", "1101"}});
  click(editor.tree.pageNode(2));
  op.answers = {Answer::Cancel};
  editor.deletePage();
  EXPECT_EQ(editor.pageCount, 2);
  EXPECT_NE(material("字符1"), nullptr);
  EXPECT_FALSE(editor.modified());
  EXPECT_EQ(editor.undoStack().count(), 0);

  load("1,128,64,0,1", {{1, "字符1", 0, 0, 48, 16, "a", "1101"}});
  click(editor.tree.pageNode(1));
  op.calls.clear();
  editor.deletePage();
  EXPECT_TRUE(op.calls.isEmpty()) << "no question for the only page";
  EXPECT_EQ(editor.pageCount, 1);
  EXPECT_EQ(hints, QStringList{"工程至少要有一个显示页"});
}

TEST_F(PageCommands, DeleteNeedsAPageNode) {
  load("1,128,64,0,2", {{1, "字符1", 0, 0, 48, 16, "a", "1101"}});
  // Neither the root nor a material node counts as a page, so the delete does nothing and asks no
  // question.
  for (TreeNode* node : {editor.tree.root(), editor.tree.nodeOf(material("字符1"))}) {
    click(node);
    editor.deletePage();
  }
  EXPECT_TRUE(op.calls.isEmpty());
  EXPECT_EQ(editor.pageCount, 2);
}

TEST_F(PageCommands, TheMaskEnablesAddOnTheRootAndDeleteOnAPage) {
  load("1,128,64,0,2", {});
  click(editor.tree.root());
  // With the root selected the first mask character is on, and with a page node the second one is,
  // matching the enabled add and delete commands.
  EXPECT_EQ(editor.tick().mask, "10000");
  click(editor.tree.pageNode(2));
  EXPECT_EQ(editor.tick().mask, "01000");
}

// Hints: a command that does nothing says why.

TEST_F(PageCommands, InsertWithoutAPageNodeSaysToChooseOne) {
  load("1,128,64,0,1", {{1, "字符1", 0, 0, 48, 16, "a", "1101"}});
  click(editor.tree.nodeOf(material("字符1")));
  editor.insert('2', false);
  EXPECT_EQ(hints, QStringList{"请先在工程树中选择显示页"});
  EXPECT_EQ(editor.canvas.materials().size(), 1u);
  hints.clear();
  editor.insert('1', false);  // texts need no page node
  EXPECT_TRUE(hints.isEmpty());
}

// 字符1 is locked on page 1 (17), so neither an arrow key nor a drag may move it.
TEST_F(PageCommands, MovingALockedMaterialSaysItIsLocked) {
  load("2,128,64,0,1", {{17, "字符1", 4, 4, 48, 16, "a", "1101"}});
  Tobj* m = material("字符1");
  click(editor.tree.nodeOf(m));
  editor.keyDown(Editor::KeyRight, false, false);
  EXPECT_EQ(hints, QStringList{"素材位置已锁定，可在工具栏中解锁"});
  hints.clear();
  // One hint per drag, however far it goes.
  const QPoint at = m->box.center();
  editor.press(at);
  // Ten drag steps of 4 pixels still give a single hint, and x stays at 4.
  for (int dx = 4; dx <= 40; dx += 4) editor.dragMaterial(at + QPoint(dx, 0));
  editor.releaseMaterial();
  EXPECT_EQ(hints.size(), 1);
  EXPECT_EQ(m->x, 4);
  // After unlocking, the same arrow key moves the material one pixel, from x 4 to 5, with no hint.
  editor.lockSelected(0);
  hints.clear();
  editor.keyDown(Editor::KeyRight, false, false);
  EXPECT_TRUE(hints.isEmpty());
  EXPECT_EQ(m->x, 5);
}

}  // namespace
