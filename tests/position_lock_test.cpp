/*
 * Tests position locks in the editor on a 128x64 project with two materials: one with page word 1
 * and one with page word 34, whose lock value 2 does not lock it. lockAll and lockSelected set
 * lock values, and the dragRight helper shows whether a press, drag and release moves a material.
 * Locking alone must not mark the project modified, so a later save leaves the file's bytes
 * unchanged.
 */
#include <gtest/gtest.h>

#include "app/editor.h"
#include "base/gbk.h"
#include "support/loaded_editor.h"

namespace {

class PositionLocks : public ::testing::Test {
 protected:
  void SetUp() override {
    loadProject(editor, folder,
                              {"1,128,64,0,2",
                               "1", "字符1", "0", "0", "48", "16", "a", "1101",
                               "34", "字符2", "0", "0", "48", "16", "b", "1101"});  // page 2, lock value 2
  }
  // canvas.find is looked up by the GBK bytes of the name.
  Tobj* material(const QString& name) { return editor.canvas.find(gbk::encode(name)); }
  // Presses the material and drags it 30 screen pixels to the right.
  int dragRight(Tobj* m) {
    // Pressing 2 pixels inside the box's corner makes the press land on the material.
    const QPoint at = m->box.topLeft() + QPoint(2, 2);
    editor.pressMaterial(m, at);
    editor.dragMaterial(at + QPoint(30, 0));
    editor.releaseMaterial();
    // At zoom 1 the 30 screen pixels become x = 30; a locked material stays at 0.
    return m->x;
  }

  ProjectFolder folder;
  ScriptedOperator op;
  Editor editor{op};
};

TEST_F(PositionLocks, LockAllHoldsEveryPageAndUnlockCurrentFreesOne) {
  editor.lockAll(1);
  EXPECT_FALSE(editor.modified());
  EXPECT_EQ(material("字符2")->lock, 1);
  EXPECT_EQ(dragRight(material("字符1")), 0);
  // The press still selects it.
  EXPECT_EQ(editor.canvas.selected(), material("字符1"));
  // Unlocks only the selected material; 字符2 keeps lock 1.
  editor.lockSelected(0);
  EXPECT_EQ(dragRight(material("字符1")), 30);
  EXPECT_TRUE(material("字符2")->isLocked());
}

TEST_F(PositionLocks, LockValueTwoMovesAndLockCurrentSetsOne) {
  Tobj* m = material("字符2");
  EXPECT_EQ(m->lock, 2);
  EXPECT_FALSE(m->isLocked());
  editor.selectMaterial(m);
  editor.lockSelected(1);
  EXPECT_EQ(m->lock, 1);
  editor.lockSelected(0);
  EXPECT_EQ(m->lock, 0);
}

TEST_F(PositionLocks, LocksAloneDoNotMakeASaveWrite) {
  editor.lockAll(1);
  const QByteArray before = ProjectFolder::read(folder.prg("t.prg"));
  editor.save();
  EXPECT_EQ(ProjectFolder::read(folder.prg("t.prg")), before);
}

}  // namespace
