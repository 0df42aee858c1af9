// The project tree after a load and its clicks: selecting materials and
// switching the current page.
#include <gtest/gtest.h>

#include "support/loaded_editor.h"

namespace {

class TreeClickTest : public LoadedEditorTest {
 protected:
  void SetUp() override {
    load("1,128,64,1,3", {{1, "字符1", 0, 0, 48, 16, "a", "1101"},
                          {1, "字符2", 0, 20, 48, 16, "b", "1101"},
                          {2, "表格1", 0, 0, 50, 20, "", "2210"},
                          {3, "字符3", 8, 8, 48, 16, "c", "1101"},
                          {3, "字符变量1", 8, 30, 48, 16, "v", "6101"}});
  }
  void click(TreeNode* node) {
    editor.tree.select(node);
    editor.treeClick();
  }
  // The names of the visible materials, back to front.
  QStringList visible() const {
    QStringList out;
    for (const Tobj* m : editor.canvas.stackingOrder())
      if (m->visible) out << gbk::decode(m->name);
    out.sort();
    return out;
  }
  QStringList page1{"字符1", "字符2"};
  QStringList page3{"字符3", "字符变量1"};
};

TEST_F(TreeClickTest, LoadBuildsTheRootAndOneNodePerPage) {
  TreeNode* root = editor.tree.root();
  EXPECT_EQ(root->text, gbk::encode(QString("控制卡")));
  ASSERT_EQ(root->children.size(), 3u);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(root->children[p - 1]->text, gbk::encode(QString("显示页%1").arg(p)));
    EXPECT_EQ(editor.tree.pageNode(p), root->children[p - 1].get());
    EXPECT_EQ(root->children[p - 1]->pageOfNode(), p);
  }
  EXPECT_EQ(editor.tree.pageNode(4), nullptr);
  EXPECT_TRUE(root->expanded);
  EXPECT_TRUE(editor.tree.pageNode(1)->expanded);
  EXPECT_FALSE(editor.tree.pageNode(3)->expanded);
  EXPECT_EQ(editor.tree.selected(), root);
  EXPECT_EQ(editor.canvas.selected(), nullptr);
  EXPECT_EQ(editor.canvas.currentPage, 1);
  EXPECT_EQ(visible(), page1);
  EXPECT_EQ(editor.tree.nodeOf(material("字符3"))->parent, editor.tree.pageNode(3));
}

TEST_F(TreeClickTest, AMaterialNodeOfAnotherPageSwitchesToItsPage) {
  Tobj* m = material("字符3");
  SignalCount grid(&editor, &Editor::gridFillRequested);
  click(editor.tree.nodeOf(m));
  EXPECT_EQ(editor.canvas.selected(), m);
  EXPECT_TRUE(editor.canvas.handlesVisible());
  EXPECT_EQ(editor.canvas.currentPage, 3);
  EXPECT_EQ(visible(), page3);
  EXPECT_EQ(grid.count(), 1);
  EXPECT_EQ(editor.tick().page, 3);
  EXPECT_EQ(editor.tree.selected(), editor.tree.nodeOf(m));
}

TEST_F(TreeClickTest, AMaterialNodeOfTheCurrentPageSelectsWithoutSwitching) {
  Tobj* m = material("字符2");
  click(editor.tree.nodeOf(m));
  EXPECT_EQ(editor.canvas.selected(), m);
  EXPECT_EQ(editor.canvas.currentPage, 1);
  EXPECT_EQ(visible(), page1);
}

TEST_F(TreeClickTest, TheCurrentPagesNodeDeselectsAndShowsTheSameMaterials) {
  click(editor.tree.nodeOf(material("字符3")));
  click(editor.tree.pageNode(3));
  EXPECT_EQ(editor.canvas.selected(), nullptr);
  EXPECT_FALSE(editor.canvas.handlesVisible());
  EXPECT_EQ(editor.canvas.currentPage, 3);
  EXPECT_EQ(visible(), page3);
}

TEST_F(TreeClickTest, AnotherPagesNodeSwitchesAndExpandsIt) {
  click(editor.tree.nodeOf(material("字符1")));
  click(editor.tree.pageNode(2));
  EXPECT_EQ(editor.canvas.selected(), nullptr);
  EXPECT_EQ(editor.canvas.currentPage, 2);
  EXPECT_TRUE(editor.tree.pageNode(2)->expanded);
  EXPECT_EQ(visible(), QStringList{"表格1"});
}

TEST_F(TreeClickTest, TheRootDeselectsAndKeepsThePage) {
  click(editor.tree.nodeOf(material("字符变量1")));
  SignalCount grid(&editor, &Editor::gridFillRequested);
  click(editor.tree.root());
  EXPECT_EQ(editor.canvas.selected(), nullptr);
  EXPECT_EQ(editor.canvas.currentPage, 3);
  EXPECT_EQ(visible(), page3);
  EXPECT_EQ(grid.count(), 1);
  EXPECT_EQ(editor.tree.selected(), editor.tree.root());
}

TEST_F(TreeClickTest, NoSelectedNodeDoesNothing) {
  editor.tree.select(nullptr);
  SignalCount grid(&editor, &Editor::gridFillRequested);
  editor.treeClick();
  EXPECT_EQ(grid.count(), 0);
  EXPECT_EQ(editor.canvas.currentPage, 1);
}

TEST_F(LoadedEditorTest, MaterialNodesKeepCreationOrderWhateverTheStacking) {
  load("1,128,64,1,1", {{1, "字符2", 0, 0, 48, 16, "", "1101"},
                        {1, "字符10", 0, 0, 48, 16, "", "1101"},
                        {1, "表格1", 0, 0, 50, 20, "", "2210"},
                        {1, "字符1", 0, 0, 48, 16, "", "1101"}});
  QStringList listed;
  for (const auto& node : editor.tree.pageNode(1)->children) listed << gbk::decode(node->text);
  EXPECT_EQ(listed, (QStringList{"字符2", "字符10", "表格1", "字符1"}));
  EXPECT_EQ(names(), (QStringList{"表格1", "字符1", "字符10", "字符2"}));
}

TEST_F(LoadedEditorTest, AMaterialBeyondThePageCountKeepsItsPage) {
  // The header allows one page, the block says page 5.
  load("1,128,64,1,1", {{1, "字符1", 0, 0, 48, 16, "", "1101"},
                        {5, "字符2", 0, 0, 48, 16, "", "1101"}});
  Tobj* stray = material("字符2");
  EXPECT_FALSE(stray->visible);
  TreeNode* node = editor.tree.nodeOf(stray);
  ASSERT_NE(node, nullptr);
  editor.tree.select(node);
  editor.treeClick();
  EXPECT_EQ(editor.canvas.currentPage, 5);
  EXPECT_TRUE(stray->visible);
  EXPECT_FALSE(material("字符1")->visible);
  editor.markModified();
  ASSERT_TRUE(editor.save());
  const QList<QByteArray> lines = ProjectFolder::read(folder.prg("t.prg")).split('\n');
  EXPECT_EQ(lines[0], QByteArray("1,128,64,1,1\r"));
  const qsizetype at = lines.indexOf(gbk::encode(QString("字符2\r")));
  ASSERT_GT(at, 0);
  EXPECT_EQ(lines[at - 1], QByteArray("5\r"));
}

}  // namespace
