// Canvas geometry: the record written back on select, the handle squares,
// zoom and the stacking pass.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/case_names.h"
#include "support/loaded_editor.h"
#include "materials/canvas.h"
#include "materials/material_image.h"

namespace {

// Exercises the canvas geometry: how a material's on-screen box relates to its record at a zoom,
// where the eight handle squares sit, how zooming redraws, and how the stacking pass orders
// materials. The helper creates a text material with a GBK-encoded name and a type code; callers
// add it to a Canvas and keep the raw pointer the canvas returns. Most cases drive a bare Canvas,
// while the zoom and save cases go through LoadedEditorTest, which loads a project into an Editor
// and finds materials by name.
std::unique_ptr<Tobj> text(const QString& name, const char* code = "11010000") {
  auto m = std::make_unique<Tobj>();
  m->name = gbk::encode(name);
  m->code = code;
  return m;
}

// Select writes the record back from the box

struct BoxCase {
  const char* name;
  QRect box;
  int x, y, width, height;
};

class SelectWritesRecord : public ::testing::TestWithParam<BoxCase> {};

// Select divides each box coordinate by the zoom, so zoom 3 and box (30, 15, 145, 49) give X 10, Y
// 5, width 145 / 3 = 48 and height 49 / 3 = 16.
TEST_P(SelectWritesRecord, ByIntegerDivisionByTheZoom) {
  const BoxCase& c = GetParam();
  Canvas canvas;
  canvas.zoom = 3;
  canvas.signWidth = 128;
  canvas.signHeight = 64;
  Tobj* m = canvas.add(text("字符1"));
  m->box = c.box;
  // Deselecting first makes the select below a fresh one, so the record is written back by that
  // call.
  canvas.deselect();
  canvas.select(m);
  EXPECT_EQ(canvas.selected(), m);
  EXPECT_EQ(m->x, c.x);
  EXPECT_EQ(m->y, c.y);
  EXPECT_EQ(m->width, c.width);
  EXPECT_EQ(m->height, c.height);
}

// With zoom 3, (-7, -1, 10, 4) gives -7 / 3 = -2, -1 / 3 = 0, 10 / 3 = 3 and 4 / 3 = 1, and a 2 x
// 2 box falls to all zeros.
INSTANTIATE_TEST_SUITE_P(Canvas, SelectWritesRecord,
                         ::testing::Values(BoxCase{"WholeSignPixels", {30, 15, 145, 49}, 10, 5, 48, 16},
                                           BoxCase{"RemaindersDropped", {37, 20, 145, 49}, 12, 6, 48, 16},
                                           BoxCase{"SmallerThanOnePixel", {0, 0, 2, 2}, 0, 0, 0, 0},
                                           // Negative quotients truncate towards zero.
                                           BoxCase{"NegativeTowardsZero", {-7, -1, 10, 4}, -2, 0, 3, 1}),
                         ByName());

// Round trip at every zoom from 1 to 5: place scales the record up and select must divide it back
// to the same numbers.
TEST(CanvasGeometry, PlacingAndSelectingGivesTheRecordBack) {
  Canvas canvas;
  for (int z = 1; z <= 5; ++z) {
    canvas.zoom = z;
    Tobj* m = canvas.add(text(QString("字符%1").arg(z)));
    m->x = 7;
    m->y = 9;
    m->width = 48;
    m->height = 16;
    canvas.place(*m);
    // Placing adds half a zoom step to width and height, for example 48 * 3 + 1 = 145 at zoom 3.
    // That extra stays below one full zoom step, so dividing by the zoom still gives 48.
    EXPECT_EQ(m->box, QRect(7 * z, 9 * z, 48 * z + z / 2, 16 * z + z / 2));
    canvas.select(m);
    EXPECT_EQ(m->x, 7);
    EXPECT_EQ(m->y, 9);
    EXPECT_EQ(m->width, 48);
    EXPECT_EQ(m->height, 16);
  }
}

// Handle squares around a text at X 10, Y 5, 48 x 16 on a zoom-3 canvas: box (30, 15, 145, 49).

struct HandleSpot {
  Handle handle;
  QPoint topLeft;
};

// Gives each parameterised case a readable test name; the final return covers a value that matches
// none of the eight enumerators.
std::string handleName(Handle h) {
  switch (h) {
    case Handle::tl: return "TopLeft";
    case Handle::tt: return "Top";
    case Handle::tr: return "TopRight";
    case Handle::ll: return "Left";
    case Handle::rr: return "Right";
    case Handle::bl: return "BottomLeft";
    case Handle::bb: return "Bottom";
    case Handle::br: return "BottomRight";
  }
  return "Handle";
}

class HandlePlacement : public ::testing::TestWithParam<HandleSpot> {};

// Box (30, 15, 145, 49) is what place gives for X 10, Y 5, 48 x 16 at zoom 3.
TEST_P(HandlePlacement, SurroundsTheBox) {
  Canvas canvas;
  canvas.zoom = 3;
  Tobj* m = canvas.add(text("字符1"));
  m->box = QRect(30, 15, 145, 49);
  EXPECT_FALSE(canvas.handlesVisible());
  canvas.select(m);
  EXPECT_TRUE(canvas.handlesVisible());
  // Each 5 x 5 square has its top-left corner two pixels up and left of a point on the box: the
  // left edge 30, the middle 30 + 145 / 2 = 102 or the far edge 30 + 145 = 175, giving x 28, 100
  // or 173. In the same way y is 13, 37 or 62.
  EXPECT_EQ(canvas.handleRect(GetParam().handle), QRect(GetParam().topLeft, QSize(5, 5)));
}

INSTANTIATE_TEST_SUITE_P(Canvas, HandlePlacement,
                         ::testing::Values(HandleSpot{Handle::tl, {28, 13}},
                                           HandleSpot{Handle::tt, {100, 13}},
                                           HandleSpot{Handle::tr, {173, 13}},
                                           HandleSpot{Handle::ll, {28, 37}},
                                           HandleSpot{Handle::rr, {173, 37}},
                                           HandleSpot{Handle::bl, {28, 62}},
                                           HandleSpot{Handle::bb, {100, 62}},
                                           HandleSpot{Handle::br, {173, 62}}),
                         [](const auto& info) { return handleName(info.param.handle); });

// Zoom

struct ZoomLimit {
  int zoom;
  bool in;
};

// Combines the loaded-editor fixture with a parameter, so one case zooms in at 5 and the other
// zooms out at 1.
class ZoomAtTheLimit : public LoadedEditorTest, public ::testing::WithParamInterface<ZoomLimit> {};

TEST_P(ZoomAtTheLimit, ChangesNothing) {
  load(QString("%1,128,64,1,1").arg(GetParam().zoom), {{1, "字符1", 10, 5, 48, 16, "a", "1101"}});
  Tobj* m = material("字符1");
  const QRect box = m->box;
  SignalCount resized(&editor, &Editor::canvasResized);
  SignalCount changed(&editor, &Editor::canvasChanged);
  if (GetParam().in) editor.zoomIn();
  else editor.zoomOut();
  // At the limit the zoom, the box, both signals and the modified flag must all stay as they were.
  EXPECT_EQ(editor.canvas.zoom, GetParam().zoom);
  EXPECT_EQ(m->box, box);
  EXPECT_EQ(resized.count(), 0);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(editor.modified());
}

INSTANTIATE_TEST_SUITE_P(Canvas, ZoomAtTheLimit,
                         ::testing::Values(ZoomLimit{5, true}, ZoomLimit{1, false}),
                         [](const auto& info) {
                           return (info.param.in ? "InAt" : "OutAt") + std::to_string(info.param.zoom);
                         });

// Two materials on separate pages, so the zoom has to reach past the current page; the selected
// one also checks that its handles move.
TEST_F(LoadedEditorTest, ZoomReplacesEveryMaterialOnEveryPageAndTheHandles) {
  load("1,128,64,1,2", {{1, "字符1", 10, 5, 48, 16, "a", "1101"},
                        {2, "字符2", 3, 4, 20, 10, "b", "1101"}});
  Tobj* a = material("字符1");
  Tobj* b = material("字符2");
  editor.selectMaterial(a);
  const int imageWidthAtOne = drawnImage(*a).width();
  SignalCount resized(&editor, &Editor::canvasResized);
  editor.zoomIn();
  editor.zoomIn();
  EXPECT_EQ(resized.count(), 2);
  EXPECT_EQ(editor.canvas.zoom, 3);
  // The panel is the 128 x 64 sign times the new zoom 3.
  EXPECT_EQ(editor.canvas.panelSize(), QSize(384, 192));
  EXPECT_EQ(a->box, QRect(30, 15, 145, 49));
  // B's record X 3, Y 4, 20 x 10 at zoom 3 gives 9, 12, 60 + 1 and 30 + 1.
  EXPECT_EQ(b->box, QRect(9, 12, 61, 31));
  EXPECT_GT(drawnImage(*a).width(), imageWidthAtOne);  // rendered again at the new zoom
  EXPECT_EQ(editor.canvas.selected(), a);
  EXPECT_EQ(editor.canvas.handleRect(Handle::br).topLeft(), QPoint(173, 62));
  editor.zoomOut();
  // Zooming out to 2 re-places from the record, giving 96 + 1 = 97 and 32 + 1 = 33, and leaves the
  // record itself unchanged.
  EXPECT_EQ(a->box, QRect(20, 10, 97, 33));
  EXPECT_EQ(a->x, 10);
  EXPECT_EQ(a->width, 48);
}

// Stacking

struct StackCase {
  const char* before;  // back to front, one letter per material
  const char* after;
};

// Letters: A, B text; P picture; V character variable; M time; T table; D dynamic border.
std::unique_ptr<Tobj> byLetter(char letter) {
  switch (letter) {
    case 'A': return text("字符1");
    case 'B': return text("字符2");
    case 'P': return text("图片1", "30000000");
    case 'V': return text("字符变量1", "61010000");
    case 'M': return text("时间1", "41010000");
    case 'T': return text("表格1", "22100000");
    case 'D': return text("动态边框1", "92100000");
  }
  // Letters outside the table give no material.
  return nullptr;
}

class StackingPass : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackingPass, LayersTablesTextsThenVariables) {
  Canvas canvas;
  // Maps each added material back to its letter so that the resulting order can be written as a
  // string.
  std::map<const Tobj*, char> letters;
  for (const char* c = GetParam().before; *c; ++c) {
    Tobj* m = canvas.add(byLetter(*c));
    letters[m] = *c;
  }
  // In the expected orders, tables and dynamic borders come to the back, then texts and pictures
  // in reverse of the order they were added, then character variables and time in the order they
  // were added: APVDTM becomes T D, P A, V M.
  canvas.stackingPass();
  std::string order;
  for (const Tobj* m : canvas.stackingOrder()) order += letters[m];
  EXPECT_EQ(order, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Canvas, StackingPass,
                         ::testing::Values(StackCase{"AVBT", "TBAV"},
                                           StackCase{"APVDTM", "TDPAVM"},
                                           StackCase{"MVA", "AMV"},
                                           StackCase{"TAB", "TBA"},
                                           StackCase{"", ""}),
                         [](const auto& info) {
                           // An empty parameter cannot be a test name, so the empty case is named
                           // NoMaterial.
                           return *info.param.before ? std::string(info.param.before) : "NoMaterial";
                         });

// Same rule through the editor: load applies the pass, and save writes the materials in the
// resulting order.
TEST_F(LoadedEditorTest, LoadingRunsTheStackingPassAndSaveKeepsItsOrder) {
  load("1,128,64,1,1", {{1, "字符1", 0, 0, 48, 16, "A", "1101"},
                        {1, "字符变量1", 0, 0, 48, 16, "V", "6101"},
                        {1, "字符2", 0, 0, 48, 16, "B", "1101"},
                        {1, "表格1", 0, 0, 50, 20, "", "2210"}});
  // Loaded as A, V, B, table; the pass gives table, B, A, V.
  EXPECT_EQ(names(), (QStringList{"表格1", "字符2", "字符1", "字符变量1"}));
  editor.markModified();
  ASSERT_TRUE(editor.save());
  const QList<QByteArray> lines = ProjectFolder::read(folder.prg("t.prg")).split('\n');
  // Name lines are eight lines apart, and since the file ends its lines with CR LF, splitting on
  // LF leaves the trailing CR on each name.
  EXPECT_EQ(lines[2], gbk::encode(QString("表格1\r")));
  EXPECT_EQ(lines[10], gbk::encode(QString("字符2\r")));
  EXPECT_EQ(lines[18], gbk::encode(QString("字符1\r")));
  EXPECT_EQ(lines[26], gbk::encode(QString("字符变量1\r")));
}

}  // namespace
