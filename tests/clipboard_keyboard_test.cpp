/*
 * Drives an Editor over a ScriptedOperator through copy, paste, delete and arrow-key steps on a
 * one-material 128 x 64 project, checking the material's record, the clipboard, the selection and
 * the modified flag. ClipboardTest writes the project with load, looks materials up by name with
 * material, and selects them through the tree with select. KeyMoves reuses that fixture for each
 * row of the key table. The operator's answers are set before each deleteMaterial, so the
 * confirmation question resolves to Cancel or Ok.
 */
#include <gtest/gtest.h>

#include "app/editor.h"
#include "base/gbk.h"
#include "support/case_names.h"
#include "support/loaded_editor.h"

namespace {

class ClipboardTest : public ::testing::Test {
 protected:
  // One material of the given kind digit, prefix and geometry on a 128 x 64 sign.
  void load(const QString& name, const char* code, int x, int y, int w, int h, int pageWord = 1,
            int zoom = 1) {
    // The entries follow the project file's lines: a header whose first field is the zoom, then
    // the page word, the name, x, y, width, height, the content abc and the code.
    loadProject(editor, folder,
                              {QString("%1,128,64,0,2").arg(zoom), QString::number(pageWord), name,
                               QString::number(x), QString::number(y), QString::number(w),
                               QString::number(h), "abc", code});
  }
  // find takes the GBK bytes of the name, and the tests rely on it giving nullptr once the
  // material is deleted.
  Tobj* material(const QString& name) { return editor.canvas.find(gbk::encode(name)); }
  void select(const QString& name) {
    editor.tree.select(editor.tree.nodeOf(material(name)));
    editor.treeClick();
  }

  ProjectFolder folder;
  ScriptedOperator op;
  // editor is built from op, so op must be declared before it, because members are constructed in
  // declaration order.
  Editor editor{op};
};

TEST_F(ClipboardTest, CopyWithNothingSelectedEmptiesTheClipboard) {
  load("字符1", "1101", 0, 0, 48, 16);
  select("字符1");
  editor.copyMaterial();
  // The clipboard holds the material itself, and copying leaves the project unmodified.
  EXPECT_EQ(editor.clipboard, material("字符1"));
  EXPECT_FALSE(editor.modified());
  editor.deselectMaterial();
  // With nothing selected, copying clears the clipboard and turns the paste button off.
  editor.copyMaterial();
  EXPECT_EQ(editor.clipboard, nullptr);
  EXPECT_FALSE(editor.tick().pasteButton);
}

TEST_F(ClipboardTest, PasteTakesTheMaterialAsItIsNow) {
  load("字符1", "1101", 10, 5, 40, 12, 17);  // locked, page 1
  select("字符1");
  editor.copyMaterial();
  // The change is made after the copy, yet the paste carries it, because the clipboard points at
  // the live material.
  material("字符1")->content = "changed";
  editor.tree.select(editor.tree.pageNode(1));
  editor.treeClick();
  ASSERT_TRUE(editor.tick().pasteButton);
  editor.pasteMaterial();
  // The copy is named 字符2 and lands at 0,0 on the selected page with the same size. It is
  // unlocked, and its code is 1101 followed by eight 0 characters.
  Tobj* copy = material("字符2");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->content, QByteArray("changed"));
  EXPECT_EQ(copy->x, 0);
  EXPECT_EQ(copy->y, 0);
  EXPECT_EQ(copy->width, 40);
  EXPECT_EQ(copy->height, 12);
  EXPECT_EQ(copy->lock, 0);
  EXPECT_EQ(copy->code, QByteArray("110100000000"));
  EXPECT_EQ(editor.canvas.selected(), copy);
  EXPECT_TRUE(editor.modified());
}

TEST_F(ClipboardTest, DeletingTheCopiedMaterialEmptiesTheClipboard) {
  load("字符1", "1101", 0, 0, 48, 16);
  select("字符1");
  editor.copyMaterial();
  // Cancel on the delete question keeps the material. Ok removes it and empties the clipboard, the
  // selection and page 1's node, so a later paste adds nothing.
  op.answers = {Answer::Cancel};
  editor.deleteMaterial();
  ASSERT_NE(material("字符1"), nullptr);
  EXPECT_EQ(op.calls.last().text, QString("确定删除当前素材吗?"));
  EXPECT_EQ(op.calls.last().caption, QString("删除素材"));
  op.answers = {Answer::Ok};
  editor.deleteMaterial();
  EXPECT_EQ(material("字符1"), nullptr);
  EXPECT_EQ(editor.clipboard, nullptr);
  EXPECT_EQ(editor.canvas.selected(), nullptr);
  EXPECT_TRUE(editor.tree.pageNode(1)->children.empty());
  EXPECT_TRUE(editor.modified());
  editor.pasteMaterial();
  EXPECT_TRUE(editor.canvas.materials().empty());
}

struct KeyCase {
  const char* what;
  const char* name;
  const char* code;
  int x, y, w, h;
  int key;
  bool shift, control;
  int ex, ey, ew, eh;  // the record afterwards
};

class KeyMoves : public ClipboardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMoves, FollowTheStepTable) {
  const KeyCase& c = GetParam();
  load(c.name, c.code, c.x, c.y, c.w, c.h);
  select(c.name);
  Tobj* m = material(c.name);
  const QRect boxBefore = m->box;
  editor.keyDown(c.key, c.shift, c.control);
  EXPECT_EQ(m->x, c.ex);
  EXPECT_EQ(m->y, c.ey);
  EXPECT_EQ(m->width, c.ew);
  EXPECT_EQ(m->height, c.eh);
  // A refused step does nothing at all: the project stays unmodified.
  const bool refused = c.ex == c.x && c.ey == c.y && c.ew == c.w && c.eh == c.h;
  EXPECT_EQ(editor.modified(), !refused);
  if (refused) {
    EXPECT_EQ(m->box, boxBefore);
  }
}

constexpr int L = Editor::KeyLeft, U = Editor::KeyUp, R = Editor::KeyRight, D = Editor::KeyDown;

// Read from the rows: a plain arrow moves a text by 1, not left of X 0 and not right of X 120, the
// 128-wide sign less 8. A border goes up by 1 but left by 8, from X 9 to 1, yet not from X 8.
// Shift changes the width instead: a text by 1 with 1 as the least, a border by 8, so 16 gives 8
// while 15 and 120 stay. Control moves 8 across and 4 up or down, refused from Y 4. Control with
// Shift moves by 1.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyMoves,
    ::testing::Values(
        KeyCase{"text at X 0 stays", "字符1", "1101", 0, 0, 48, 16, L, false, false, 0, 0, 48, 16},
        KeyCase{"text left", "字符1", "1101", 5, 0, 48, 16, L, false, false, 4, 0, 48, 16},
        KeyCase{"text right to W-8", "字符1", "1101", 119, 0, 48, 16, R, false, false, 120, 0, 48, 16},
        KeyCase{"text right at W-8", "字符1", "1101", 120, 0, 48, 16, R, false, false, 120, 0, 48, 16},
        KeyCase{"text down", "字符1", "1101", 0, 55, 48, 16, D, false, false, 0, 56, 48, 16},
        KeyCase{"border at X 8 stays", "动态边框1", "9210", 8, 0, 40, 20, L, false, false, 8, 0, 40, 20},
        KeyCase{"border at X 9", "动态边框1", "9210", 9, 0, 40, 20, L, false, false, 1, 0, 40, 20},
        KeyCase{"border up by one", "动态边框1", "9210", 0, 3, 40, 20, U, false, false, 0, 2, 40, 20},
        KeyCase{"shrink width 1", "字符1", "1101", 0, 0, 1, 16, L, true, false, 0, 0, 1, 16},
        KeyCase{"grow text", "字符1", "1101", 0, 0, 48, 16, R, true, false, 0, 0, 49, 16},
        KeyCase{"border 120 wide", "动态边框1", "9210", 0, 0, 120, 20, R, true, false, 0, 0, 120, 20},
        KeyCase{"border shrinks by 8", "动态边框1", "9210", 0, 0, 16, 20, L, true, false, 0, 0, 8, 20},
        KeyCase{"border 15 wide", "动态边框1", "9210", 0, 0, 15, 20, L, true, false, 0, 0, 15, 20},
        KeyCase{"large up at Y 4", "字符1", "1101", 0, 4, 48, 16, U, false, true, 0, 4, 48, 16},
        KeyCase{"large up at Y 5", "字符1", "1101", 0, 5, 48, 16, U, false, true, 0, 1, 48, 16},
        KeyCase{"large right", "字符1", "1101", 0, 0, 48, 16, R, false, true, 8, 0, 48, 16},
        KeyCase{"large down", "字符1", "1101", 0, 0, 48, 16, D, false, true, 0, 4, 48, 16},
        KeyCase{"control and shift move", "字符1", "1101", 0, 0, 48, 16, R, true, true, 1, 0, 48, 16}),
    [](const auto& info) { return caseName(info.param.what); });

TEST_F(ClipboardTest, LockedMaterialStillDeletesByKey) {
  // Page word 17 locks the material: the arrow key leaves x at 5, but Delete still removes it
  // after Ok.
  load("字符1", "1101", 5, 5, 48, 16, 17);
  select("字符1");
  editor.keyDown(Editor::KeyLeft, false, false);
  EXPECT_EQ(material("字符1")->x, 5);
  op.answers = {Answer::Ok};
  editor.keyDown(Editor::KeyDelete, false, false);
  EXPECT_EQ(material("字符1"), nullptr);
}

TEST_F(ClipboardTest, KeyMovesKeepTheSizeAtAnyZoomAndMarkModified) {
  for (int zoom : {1, 3}) {
    SCOPED_TRACE(zoom);
    // Five Right and three Up take 20,20 to 25,17 at zoom 3 as at zoom 1, so key steps are counted
    // in sign pixels.
    load("字符1", "1101", 20, 20, 48, 16, 1, zoom);
    select("字符1");
    ASSERT_FALSE(editor.modified());
    for (int i = 0; i < 5; ++i) editor.keyDown(Editor::KeyRight, false, false);
    for (int i = 0; i < 3; ++i) editor.keyDown(Editor::KeyUp, false, false);
    Tobj* m = material("字符1");
    EXPECT_EQ(m->x, 25);
    EXPECT_EQ(m->y, 17);
    EXPECT_EQ(m->width, 48);
    EXPECT_EQ(m->height, 16);
    EXPECT_TRUE(editor.modified());
    editor.markModified();
    editor.save();
  }
}

}  // namespace
