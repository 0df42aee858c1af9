// Mouse gestures on the design canvas replayed through the editor: moving,
// resizing by the handles, locks, the one-shot ignore after the content dialog.
#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/loaded_editor.h"

namespace {

// A material's record in sign pixels, compared field by field as a whole.
struct Record {
  int x, y, width, height;
  bool operator==(const Record&) const = default;
};

Record recordOf(const Tobj& m) { return {m.x, m.y, m.width, m.height}; }

// GoogleTest uses this to print a Record when an expectation fails.
void PrintTo(const Record& r, std::ostream* os) {
  *os << "(" << r.x << "," << r.y << " " << r.width << "x" << r.height << ")";
}

// Moving a material

struct MoveCase {
  // Offset of the drag's only move from the press point, in screen pixels.
  int dx, dy;  // screen pixels from the press point
  int x, y;    // record after the release
};

class MaterialMove : public LoadedEditorTest, public ::testing::WithParamInterface<MoveCase> {};

// A text at X 10, Y 5 on a zoom-3 canvas: its box starts at (30, 15).
TEST_P(MaterialMove, MovesByWholeSignPixelsPastTwoScreenPixels) {
  // The press at (40, 20) falls inside the box, which starts at (30, 15) and is 48 x 3 wide.
  const MoveCase& c = GetParam();
  load("3,128,64,1,1", {{1, "字符1", 10, 5, 48, 16, "abc", "1101"}});
  Tobj* m = material("字符1");
  const QPoint press(40, 20);
  dragMaterial(m, press, {press + QPoint(c.dx, c.dy)});
  EXPECT_EQ(editor.canvas.selected(), m);
  EXPECT_EQ(recordOf(*m), (Record{c.x, c.y, 48, 16}));
  // The box follows the record: its corner is the record's x and y times the zoom.
  EXPECT_EQ(m->box.topLeft(), QPoint(c.x * 3, c.y * 3));
}

// The new x is (30 + dx) divided by 3, rounded down: dx 7 gives 37 / 3 = 12 and dx -7 gives 23 / 3
// = 7. A move of 2 pixels or less on an axis leaves that axis alone, so (7, 2) changes x only and
// (8, 8) gives x 38 / 3 = 12 and y 23 / 3 = 7.
INSTANTIATE_TEST_SUITE_P(Canvas, MaterialMove,
                         ::testing::Values(MoveCase{7, 0, 12, 5},    // 37 div 3
                                           MoveCase{2, 0, 10, 5},    // within 2 pixels
                                           MoveCase{-2, 0, 10, 5},
                                           MoveCase{3, 0, 11, 5},
                                           MoveCase{-7, 0, 7, 5},    // 23 div 3
                                           MoveCase{0, 7, 10, 7},
                                           MoveCase{0, -2, 10, 5},
                                           MoveCase{7, 2, 12, 5},    // each axis on its own
                                           MoveCase{8, 8, 12, 7}),
                         [](const auto& info) { return stepName(info.param.dx, info.param.dy); });

// Each move is measured from the press. If it were measured from the last move, every 2-pixel step
// would fall under the threshold; from the press the last one is 8, so x becomes (30 + 8) / 3 =
// 12.
TEST_F(LoadedEditorTest, EveryMoveCountsFromThePressPointNotTheLastMove) {
  load("3,128,64,1,1", {{1, "字符1", 10, 5, 48, 16, "abc", "1101"}});
  Tobj* m = material("字符1");
  // Each step is 2 pixels from the last but 4, 6 and 8 from the press.
  dragMaterial(m, {40, 20}, {{42, 20}, {44, 20}, {46, 20}, {48, 20}});
  EXPECT_EQ(m->x, 12);
}

// The panel is 384 x 192 screen pixels at zoom 3. Pointers at x 385 or y -1 are ignored, while
// (384, 192) still moves the material by 344 and 172, to (374 / 3, 187 / 3), which is (124, 62).
TEST_F(LoadedEditorTest, APointerOutsideThePanelDoesNotMoveTheMaterial) {
  load("3,128,64,1,1", {{1, "字符1", 10, 5, 48, 16, "abc", "1101"}});
  Tobj* m = material("字符1");
  dragMaterial(m, {40, 20}, {{385, 20}, {40, -1}});
  EXPECT_EQ(recordOf(*m), (Record{10, 5, 48, 16}));
  dragMaterial(m, {40, 20}, {{384, 192}});
  EXPECT_EQ(recordOf(*m), (Record{(30 + 344) / 3, (15 + 172) / 3, 48, 16}));
}

TEST_F(LoadedEditorTest, AMaterialDraggedPastTheTopLeftStopsAtZero) {
  // Grabbed far from its corner, the pointer stays inside the panel while the
  // material would leave it; the record is unsigned, so it stops at the edge.
  load("3,128,64,1,1", {{1, "字符1", 2, 1, 48, 16, "abc", "1101"}});
  Tobj* m = material("字符1");
  // The press at (100, 40) and the move to (10, 5) shift the box by -90 and -35. That would put
  // its left at 6 - 90, so both x and y stop at 0.
  dragMaterial(m, {100, 40}, {{10, 5}});
  EXPECT_EQ(recordOf(*m), (Record{0, 0, 48, 16}));
}

struct TimeMoveCase {
  int dx;
  int x;
};

class TimeFieldMove : public LoadedEditorTest,
                      public ::testing::WithParamInterface<TimeMoveCase> {};

// At zoom 1 the left edge is 16 + dx rounded down to a multiple of 8: dx 15 gives 31, which
// becomes 24; dx -3 gives 13, which becomes 8; dx 30 gives 46, which becomes 40.
TEST_P(TimeFieldMove, StaysOnMultiplesOfEight) {
  load("1,128,64,1,1", {{1, "时间1", 16, 0, 48, 16, "12时00分", "4101"}});
  Tobj* m = material("时间1");
  dragMaterial(m, {20, 5}, {{20 + GetParam().dx, 5}});
  EXPECT_EQ(m->x, GetParam().x);
}

INSTANTIATE_TEST_SUITE_P(Canvas, TimeFieldMove,
                         ::testing::Values(TimeMoveCase{7, 16}, TimeMoveCase{8, 24},
                                           TimeMoveCase{15, 24}, TimeMoveCase{-3, 8},
                                           TimeMoveCase{-9, 0}, TimeMoveCase{30, 40}),
                         [](const auto& info) { return stepName(info.param.dx, 0); });

// At zoom 2 a multiple of 8 sign pixels is a multiple of 16 on screen; every pointer column from 0
// to 256 is checked.
TEST_F(LoadedEditorTest, ATimeFieldSweptAcrossThePanelKeepsItsLeftOnMultiplesOfEight) {
  load("2,128,64,1,1", {{1, "时间1", 16, 0, 48, 16, "12时00分", "4101"}});
  Tobj* m = material("时间1");
  editor.pressMaterial(m, {40, 5});
  for (int px = 0; px <= 256; ++px) {
    editor.dragMaterial({px, 5});
    ASSERT_EQ(m->box.left() % 16, 0) << "pointer at " << px;
  }
  editor.releaseMaterial();
  EXPECT_EQ(m->x % 8, 0);
}

// Resizing by the handles

struct HandleCase {
  const char* what;
  const char* name;
  // The kind code given to the loaded material; it decides the limits that apply.
  const char* code;
  int zoom;
  Record before;
  Handle handle;
  // Where the handle is dragged to, in screen pixels of the panel.
  QPoint to;  // panel coordinates
  Record after;
};

void PrintTo(const HandleCase& c, std::ostream* os) { *os << c.name << " zoom " << c.zoom; }

class HandleDrag : public LoadedEditorTest, public ::testing::WithParamInterface<HandleCase> {};

TEST_P(HandleDrag, ResizesWithinTheLimitsOfTheKind) {
  const HandleCase& c = GetParam();
  // A 2100 x 400 panel leaves room to try widths past 2040 and heights past 255.
  load(QString("%1,2100,400,1,1").arg(c.zoom),
       {{1, c.name, c.before.x, c.before.y, c.before.width, c.before.height, "", c.code}});
  Tobj* m = material(c.name);
  editor.selectMaterial(m);
  // Pressing a handle hides the handles and marks the material pressed; releasing shows them again
  // and marks the project modified.
  editor.pressHandle(c.handle, editor.canvas.handleRect(c.handle).center());
  EXPECT_FALSE(editor.canvas.handlesVisible());
  EXPECT_TRUE(m->pressed);
  editor.dragHandle(c.to);
  editor.releaseHandle();
  EXPECT_EQ(recordOf(*m), c.after);
  EXPECT_TRUE(editor.canvas.handlesVisible());
  EXPECT_FALSE(m->pressed);
  EXPECT_TRUE(editor.modified());
}

// At zoom 3 the pointer is divided by 3: column 205 gives 68, so the width is 68 - 10 = 58. Column
// 12 gives left 4 and width 48 + 6 = 54, and row 99 gives bottom 33, so the height is 33 - 5 = 28.
// For time fields a left edge dragged to 13 becomes 8, making the width 56, and a right edge at 45
// becomes 40.
INSTANTIATE_TEST_SUITE_P(
    Canvas, HandleDrag,
    ::testing::Values(
        // Only tables and pictures grow past 2040 wide and 255 high.
        HandleCase{"CharacterVariableWidthStopsAt2040", "字符变量1", "6101", 1, {0, 0, 48, 16}, Handle::rr, {2060, 8}, {0, 0, 2040, 16}},
        HandleCase{"TextWidthStopsAt2040", "字符1", "1101", 1, {0, 0, 48, 16}, Handle::rr, {2060, 8}, {0, 0, 2040, 16}},
        HandleCase{"DynamicBorderWidthStopsAt2040", "动态边框1", "9210", 1, {0, 0, 40, 20}, Handle::rr, {2060, 8}, {0, 0, 2040, 20}},
        HandleCase{"TableGrowsPast2040", "表格1", "2210", 1, {0, 0, 50, 20}, Handle::rr, {2060, 10}, {0, 0, 2060, 20}},
        HandleCase{"PictureGrowsPast2040", "图片1", "3000", 1, {0, 0, 50, 50}, Handle::rr, {2060, 25}, {0, 0, 2060, 50}},
        HandleCase{"TextHeightStopsAt255", "字符1", "1101", 1, {0, 0, 48, 16}, Handle::bb, {24, 300}, {0, 0, 48, 255}},
        HandleCase{"TableGrowsPast255", "表格1", "2210", 1, {0, 0, 50, 20}, Handle::bb, {25, 300}, {0, 0, 50, 300}},
        // Time fields: width and left edge on multiples of 8.
        HandleCase{"TimeWidthDownToEights", "时间1", "4101", 1, {0, 0, 48, 16}, Handle::rr, {45, 8}, {0, 0, 40, 16}},
        HandleCase{"TimeWidthStopsAt2040", "时间1", "4101", 1, {0, 0, 48, 16}, Handle::rr, {2060, 8}, {0, 0, 2040, 16}},
        HandleCase{"TimeLeftEdgeOnEights", "时间1", "4101", 1, {20, 0, 48, 16}, Handle::ll, {13, 8}, {8, 0, 56, 16}},
        // At zoom 3 the pointer's column is taken in sign pixels.
        HandleCase{"Zoom3Right", "字符1", "1101", 3, {10, 5, 48, 16}, Handle::rr, {205, 39}, {10, 5, 58, 16}},
        HandleCase{"Zoom3Left", "字符1", "1101", 3, {10, 5, 48, 16}, Handle::ll, {12, 39}, {4, 5, 54, 16}},
        HandleCase{"Zoom3TopLeft", "字符1", "1101", 3, {10, 5, 48, 16}, Handle::tl, {12, 6}, {4, 2, 54, 19}},
        HandleCase{"Zoom3BottomRight", "字符1", "1101", 3, {10, 5, 48, 16}, Handle::br, {205, 99}, {10, 5, 58, 28}},
        // An edge never crosses the opposite one; 2 pixels of movement do nothing.
        HandleCase{"RightEdgeStopsAtTheLeft", "字符1", "1101", 1, {10, 0, 48, 16}, Handle::rr, {5, 8}, {10, 0, 48, 16}},
        HandleCase{"TopEdgeStopsAtTheBottom", "字符1", "1101", 1, {0, 10, 48, 16}, Handle::tt, {24, 40}, {0, 10, 48, 16}},
        HandleCase{"TwoPixelsDoNothing", "字符1", "1101", 1, {0, 0, 48, 16}, Handle::rr, {50, 8}, {0, 0, 48, 16}}),
    [](const auto& info) { return caseName(info.param.what); });

TEST_F(LoadedEditorTest, TopHandleHeldAt255MakesTheBottomFollowTheTop) {
  load("2,128,400,1,1", {{1, "字符1", 0, 300, 48, 16, "abc", "1101"}});
  Tobj* m = material("字符1");
  editor.selectMaterial(m);
  // At zoom 2 the record y 300 is screen row 600, and the 16-high box is 33 rows tall.
  const int bottom = m->box.top() + m->box.height();  // 600 + 33
  editor.pressHandle(Handle::tt, editor.canvas.handleRect(Handle::tt).center());

  // (633 - 200) / 2 is 216 sign pixels, within 255, so only the top moves.
  editor.dragHandle({48, 200});  // 216 sign pixels high: the bottom stays
  EXPECT_EQ(m->box.top(), 200);
  EXPECT_EQ(m->box.top() + m->box.height(), bottom);

  // From 100 the height would be 266, so it is held at 255, which is 510 on screen. To keep that
  // height the bottom rises with the top.
  editor.dragHandle({48, 100});  // would be 266 high: held at 255 x 2
  EXPECT_EQ(m->box.top(), 100);
  EXPECT_EQ(m->box.height(), 510);

  editor.dragHandle({48, 80});  // from now on the bottom follows the top
  EXPECT_EQ(m->box.top(), 80);
  EXPECT_EQ(m->box.height(), 510);
  editor.dragHandle({48, 20});
  EXPECT_EQ(m->box.top(), 20);
  EXPECT_EQ(m->box.height(), 510);

  editor.releaseHandle();
  // Back in sign pixels, the top 20 becomes y 10 and the height stays at 255.
  EXPECT_EQ(recordOf(*m), (Record{0, 10, 48, 255}));
}

TEST_F(LoadedEditorTest, TableTopHandleIsNotHeld) {
  load("1,128,400,1,1", {{1, "表格1", 0, 300, 50, 20, "", "2210"}});
  Tobj* m = material("表格1");
  editor.selectMaterial(m);
  editor.pressHandle(Handle::tt, editor.canvas.handleRect(Handle::tt).center());
  editor.dragHandle({25, 10});
  editor.releaseHandle();
  // Tables have no 255 limit: the top moves to 10 while the bottom stays at 320, leaving a height
  // of 310.
  EXPECT_EQ(recordOf(*m), (Record{0, 10, 50, 310}));
}

// Locks

struct LockCase {
  // The page number plus the lock value times 16: 17 is page 1 with lock 1, and 33 is page 1 with
  // lock 2.
  int pageWord;
  bool moves;
};

class LockedMaterial : public LoadedEditorTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedMaterial, OnlyLockOneStopsMovesButPressingStillSelects) {
  load("1,128,64,1,1", {{1, "字符2", 60, 30, 48, 16, "x", "1101"},
                        {GetParam().pageWord, "字符1", 10, 5, 48, 16, "abc", "1101"}});
  Tobj* m = material("字符1");
  editor.selectMaterial(material("字符2"));
  SignalCount grid(&editor, &Editor::gridFillRequested);
  // Even a locked material is selected by a press, follows in the tree and requests the property
  // grid once.
  editor.pressMaterial(m, {15, 8});
  EXPECT_EQ(editor.canvas.selected(), m);
  EXPECT_EQ(editor.tree.selected(), editor.tree.nodeOf(m));
  EXPECT_EQ(grid.count(), 1);
  EXPECT_TRUE(m->pressed);
  editor.dragMaterial({40, 20});
  editor.releaseMaterial();

  editor.pressHandle(Handle::rr, editor.canvas.handleRect(Handle::rr).center());
  editor.dragHandle({100, 10});
  editor.releaseHandle();
  if (GetParam().moves) {
    // An unlocked material moves by the drag's 25 pixels, from 10 to 35.
    EXPECT_EQ(m->x, 35);
    EXPECT_NE(m->width, 48);
  } else {
    EXPECT_EQ(recordOf(*m), (Record{10, 5, 48, 16}));
    // The box on screen stays put too, not just the record.
    EXPECT_EQ(m->box, placementBox(10, 5, 48, 16, 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Canvas, LockedMaterial,
                         ::testing::Values(LockCase{17, false},   // page 1, lock 1
                                           LockCase{1, true},     // unlocked
                                           LockCase{33, true}),   // lock value 2 does not lock
                         [](const auto& info) { return "Lock" + std::to_string(info.param.pageWord / 16); });

// The content dialog's one-shot ignore

TEST_F(LoadedEditorTest, ThePressAfterTheContentDialogIsIgnoredOnce) {
  load("1,128,64,1,1", {{1, "字符1", 0, 0, 48, 16, "a", "1101"},
                        {1, "字符2", 0, 20, 48, 16, "b", "1101"}});
  Tobj* a = material("字符1");
  Tobj* b = material("字符2");
  dragMaterial(a, {5, 5}, {});
  // The flag is on the selected material, but the press that follows is on another one.
  a->ignoreNextPress = true;  // as the dialog leaves it when it closes

  SignalCount grid(&editor, &Editor::gridFillRequested);
  SignalCount pending(&editor, &Editor::pendingEditRequested);
  editor.pressMaterial(b, {5, 25});
  // The swallowed press changes nothing: the selection stays, no signal is sent, and the flag is
  // cleared so that it acts only once.
  EXPECT_EQ(editor.canvas.selected(), a);
  EXPECT_FALSE(a->ignoreNextPress);
  EXPECT_FALSE(b->pressed);
  EXPECT_EQ(editor.tree.selected(), editor.tree.nodeOf(a));
  EXPECT_EQ(grid.count(), 0);
  EXPECT_EQ(pending.count(), 0);

  // The next press on the same material is handled normally.
  editor.pressMaterial(b, {5, 25});
  EXPECT_EQ(editor.canvas.selected(), b);
  EXPECT_EQ(pending.count(), 1);
  EXPECT_EQ(grid.count(), 1);
}

TEST_F(LoadedEditorTest, TheIgnoredPressStartsNoDrag) {
  load("1,128,64,1,1", {{1, "字符1", 0, 0, 48, 16, "a", "1101"},
                        {1, "字符2", 0, 20, 48, 16, "b", "1101"}});
  Tobj* a = material("字符1");
  Tobj* b = material("字符2");
  dragMaterial(a, {5, 5}, {});
  a->ignoreNextPress = true;
  // The window keeps sending the moves of the held button; neither the
  // selected material nor the one under the pointer may follow them.
  dragMaterial(b, {5, 25}, {{60, 45}});
  // The moves after the ignored press move neither material.
  EXPECT_EQ(recordOf(*a), (Record{0, 0, 48, 16}));
  EXPECT_EQ(recordOf(*b), (Record{0, 20, 48, 16}));
  dragMaterial(b, {5, 25}, {{60, 45}});
  // Without the flag, the same drag moves b by (55, 20).
  EXPECT_EQ(recordOf(*b), (Record{55, 40, 48, 16}));
}

TEST_F(LoadedEditorTest, PressingThePanelOrTheFrameEndsTheSelection) {
  load("1,128,64,1,2", {{1, "字符1", 0, 0, 48, 16, "a", "1101"}});
  Tobj* a = material("字符1");
  dragMaterial(a, {5, 5}, {});
  ASSERT_TRUE(editor.canvas.handlesVisible());
  // A press on the empty panel selects that page in the tree; a press on the frame around it
  // selects the tree's root.
  editor.pressPanel();
  EXPECT_EQ(editor.canvas.selected(), nullptr);
  EXPECT_FALSE(editor.canvas.handlesVisible());
  EXPECT_EQ(editor.tree.selected(), editor.tree.pageNode(1));
  dragMaterial(a, {5, 5}, {});
  editor.pressFrame();
  EXPECT_EQ(editor.canvas.selected(), nullptr);
  EXPECT_EQ(editor.tree.selected(), editor.tree.root());
}

// What a press hits

struct HitCase {
  const char* name;
  QPoint point;  // relative to the panel
  CanvasHit::Kind kind;
};

class PressHit : public LoadedEditorTest, public ::testing::WithParamInterface<HitCase> {};

// At zoom 2 the sign is a 256 x 128 panel; 字符1 at (100, 50), 48 x 16, has the
// box (200, 100) 97 x 33, which runs past the panel's right and bottom edges.
// It is selected, so its handles are shown, before the press.
TEST_P(PressHit, MaterialsAreHitOnlyInsideThePanel) {
  const HitCase& c = GetParam();
  load("2,128,64,1,1", {{1, "字符1", 100, 50, 48, 16, "abc", "1101"}});
  Tobj* m = material("字符1");
  // Pressing the material first selects it, so its handles are shown before the press under test.
  dragMaterial(m, {210, 110}, {});
  ASSERT_TRUE(editor.canvas.handlesVisible());

  // press reports what it hit and applies the matching selection itself.
  const CanvasHit hit = editor.press(c.point);
  EXPECT_EQ(hit.kind, c.kind);
  switch (c.kind) {
    case CanvasHit::Kind::Material:
      EXPECT_EQ(hit.material, m);
      EXPECT_EQ(editor.canvas.selected(), m);
      EXPECT_TRUE(m->pressed);
      EXPECT_EQ(editor.tree.selected(), editor.tree.nodeOf(m));
      break;
    case CanvasHit::Kind::Handle:
      EXPECT_EQ(hit.handle, Handle::rr);
      EXPECT_EQ(editor.canvas.selected(), m);
      EXPECT_FALSE(editor.canvas.handlesVisible());
      break;
    case CanvasHit::Kind::Panel:
      EXPECT_EQ(editor.canvas.selected(), nullptr);
      EXPECT_EQ(editor.tree.selected(), editor.tree.pageNode(1));
      break;
    case CanvasHit::Kind::Frame:
      EXPECT_EQ(editor.canvas.selected(), nullptr);
      EXPECT_FALSE(editor.canvas.handlesVisible());
      EXPECT_FALSE(m->pressed);
      EXPECT_EQ(editor.tree.selected(), editor.tree.root());
      break;
  }
  // A drag that follows moves nothing unless a material was pressed.
  editor.dragMaterial(c.point + QPoint(-40, -20));
  // The test only checks that the material stays put when it was not the material that was
  // pressed.
  if (c.kind != CanvasHit::Kind::Material) {
    EXPECT_EQ(recordOf(*m), (Record{100, 50, 48, 16}));
  }
}

// At zoom 2 the panel covers screen columns 0 to 255, so 255 still hits the material and 256 hits
// the frame, although the box reaches to 296. The right handle at (296, 115) lies in the frame and
// is still found.
INSTANTIATE_TEST_SUITE_P(
    Canvas, PressHit,
    ::testing::Values(HitCase{"MaterialInsideThePanel", {210, 110}, CanvasHit::Kind::Material},
                      HitCase{"MaterialAtThePanelsLastDot", {255, 127}, CanvasHit::Kind::Material},
                      HitCase{"FrameRightOfThePanel", {270, 110}, CanvasHit::Kind::Frame},
                      HitCase{"FrameJustPastTheRightEdge", {256, 110}, CanvasHit::Kind::Frame},
                      HitCase{"FrameBelowThePanel", {210, 130}, CanvasHit::Kind::Frame},
                      HitCase{"FrameLeftOfThePanel", {-5, 10}, CanvasHit::Kind::Frame},
                      HitCase{"EmptyPanel", {10, 10}, CanvasHit::Kind::Panel},
                      // The handles belong to the frame: one out there is still pressed.
                      HitCase{"HandleInTheFrame", {296, 115}, CanvasHit::Kind::Handle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadedEditorTest, TheFrontMostVisibleMaterialIsHit) {
  load("1,128,64,1,2", {{1, "字符1", 0, 0, 48, 16, "a", "1101"},
                        {1, "字符2", 10, 0, 48, 16, "b", "1101"},
                        {2, "字符3", 20, 0, 48, 16, "c", "1101"}});
  // Bringing 字符2 and then 字符3 to the front leaves 字符3 in front, then 字符2, then 字符1.
  editor.canvas.bringToFront(material("字符2"));
  editor.canvas.bringToFront(material("字符3"));
  // 字符3 lies in front of both but on page 2, which is not shown.
  EXPECT_EQ(editor.canvas.materialAt({30, 5}), material("字符2"));
  EXPECT_EQ(editor.canvas.materialAt({5, 5}), material("字符1"));
  // No material on the shown page reaches column 62, and 字符3 is skipped because its page is not
  // shown.
  EXPECT_EQ(editor.canvas.materialAt({62, 5}), nullptr);
}

}  // namespace
