/*
 * Drives the property grid through the editor the way an operator would: a tree click selects the
 * controller card, a page or a material, the grid lists that item's rows, and typing into a row
 * edits the loaded project. gtest builds a fresh fixture for each test, so each one gets its own
 * editor and grid over a newly loaded 128 x 64 project with five materials. Parameterised suites
 * check how typed sign sizes and material geometry are truncated, limited or refused, including
 * numbers at and beyond the int range. Other tests cover list choices, pending edits when the
 * selection or row moves, key filtering and kind words. A second fixture checks how selecting a
 * material reorders its page's stacking order.
 */
#include <gtest/gtest.h>

#include "app/editor.h"
#include "base/gbk.h"
#include "materials/material_image.h"
#include "properties/property_grid.h"
#include "support/case_names.h"
#include "support/grid_typing.h"
#include "support/loaded_editor.h"

namespace {

class PropertyGridTest : public ::testing::Test {
 protected:
  // Each material takes eight lines after the header: page, name, X, Y, width, height, content and
  // code. The header's 128 and 64 are the sign size that the card and extreme tests expect to
  // survive refused input. 字符2 sits on page 3.
  void SetUp() override {
    loadProject(editor, folder,
                              {"1,128,64,1,3",
                               "1", "字符1", "0", "0", "48", "16", "abc", "1101",
                               "1", "时间1", "0", "16", "48", "16", "12:00", "4101",
                               "1", "字符变量1", "0", "32", "48", "16", "ABC", "6101",
                               "1", "表格1", "64", "0", "50", "20", "", "2210",
                               "3", "字符2", "0", "0", "48", "16", "p3", "1101"});
  }
  // A tree click on the item, as the operator makes it.
  void click(TreeNode* node) {
    // treeClick is given no node, so the selection has to be set before it.
    editor.tree.select(node);
    editor.treeClick();
  }
  void clickMaterial(const QString& name) { click(editor.tree.nodeOf(material(name))); }
  // The canvas holds names as GBK bytes, so the name is encoded before the lookup.
  Tobj* material(const QString& name) { return editor.canvas.find(gbk::encode(name)); }
  // Grid rows are numbered from 1, as the loops up to rowCount show.
  int rowOf(const QString& key) { return gridRowOf(grid, key); }
  // Opens the editor on the row, enters it and applies the text.
  void type(const QString& key, const QString& text) { typeIntoGrid(grid, key, text); }

  // Members are built in this order. The editor takes the operator and the grid takes the editor,
  // so each must stay below what it uses.
  ProjectFolder folder;
  ScriptedOperator op;
  Editor editor{op};
  PropertyGrid grid{editor};
};

// The card has four rows, with 基色 shown as 双基色. Page 3 has a read-only 点播序号 of 2. A table has
// eight rows, with 颜色 shown as 黄色. A plain text has nine rows, and its last row is edited through
// a dialog.
TEST_F(PropertyGridTest, RowsOfCardPageAndKinds) {
  click(editor.tree.root());
  QStringList keys;
  for (int r = 1; r <= grid.rowCount(); ++r) keys << grid.row(r).key;
  EXPECT_EQ(keys, QStringList({"名称", "宽度", "高度", "基色"}));
  EXPECT_EQ(grid.row(4).value, QString("双基色"));

  click(editor.tree.pageNode(3));
  ASSERT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.row(2).key, QString("点播序号"));
  EXPECT_EQ(grid.row(2).value, QString("2"));
  EXPECT_TRUE(grid.row(2).readOnly);

  clickMaterial("表格1");
  keys.clear();
  for (int r = 1; r <= grid.rowCount(); ++r) keys << grid.row(r).key;
  EXPECT_EQ(keys, QStringList({"名称", "X坐标", "Y坐标", "宽度", "高度", "颜色", "线宽", "尺寸"}));
  EXPECT_EQ(grid.row(6).value, QString("黄色"));

  clickMaterial("字符1");
  EXPECT_EQ(grid.rowCount(), 9);
  EXPECT_EQ(grid.row(7).value, QString("宋体"));
  EXPECT_EQ(grid.row(8).value, QString("16*16"));
  EXPECT_EQ(grid.row(9).source, PropertyGrid::Source::Dialog);
}

struct CardCase {
  const char* key;
  const char* typed;
  int width, height;  // the sign afterwards
};

// A grid row's key as a test name.
std::string rowName(const QString& key) {
  if (key == "X坐标") return "X";
  if (key == "Y坐标") return "Y";
  if (key == "宽度") return "Width";
  if (key == "高度") return "Height";
  return "Row";
}

class CardRows : public PropertyGridTest, public ::testing::WithParamInterface<CardCase> {};

// A typed width or height goes down to a multiple of 8 before it is checked: 1030 becomes 1024 and
// 100 becomes 96. By contrast, 1040, 488, 7 and an empty cell all leave the sign at 128 x 64.
TEST_P(CardRows, TruncateToEightsAndCheckLimits) {
  const CardCase& c = GetParam();
  click(editor.tree.root());
  type(c.key, c.typed);
  EXPECT_EQ(editor.canvas.signWidth, c.width);
  EXPECT_EQ(editor.canvas.signHeight, c.height);
  EXPECT_TRUE(editor.modified());
  // The cell shows what the sign holds.
  EXPECT_EQ(grid.row(rowOf(c.key)).value,
            QString::number(QString(c.key) == "宽度" ? c.width : c.height));
}

INSTANTIATE_TEST_SUITE_P(PropertyGrid, CardRows,
                         ::testing::Values(CardCase{"宽度", "1030", 1024, 64},
                                           CardCase{"宽度", "7", 128, 64},
                                           CardCase{"宽度", "1040", 128, 64},
                                           CardCase{"宽度", "", 128, 64},
                                           CardCase{"高度", "480", 128, 480},
                                           CardCase{"高度", "488", 128, 64},
                                           CardCase{"高度", "100", 128, 96}),
                         [](const auto& info) {
                           const std::string typed = info.param.typed;
                           // An empty typed text would add nothing to the name, so it is spelled
                           // Empty, giving WidthEmpty.
                           return rowName(info.param.key) + (typed.empty() ? "Empty" : typed);
                         });

struct MaterialCase {
  const char* material;
  const char* key;
  const char* typed;
  int x, y, width, height;  // the record afterwards
};

class MaterialRows : public PropertyGridTest, public ::testing::WithParamInterface<MaterialCase> {};

// For 时间1, X 13 becomes 8, and width 30 becomes 24 for both 时间1 and 字符变量1, while 字符1 keeps 30. On
// 字符1, X 127 and Y 48 are taken but 128 and 49 are refused. Y 48 plus height 16 ends exactly at
// the sign's bottom, 64. A refused value leaves the whole record as loaded.
TEST_P(MaterialRows, GeometryRules) {
  const MaterialCase& c = GetParam();
  clickMaterial(c.material);
  type(c.key, c.typed);
  Tobj* m = material(c.material);
  EXPECT_EQ(m->x, c.x);
  EXPECT_EQ(m->y, c.y);
  EXPECT_EQ(m->width, c.width);
  EXPECT_EQ(m->height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    PropertyGrid, MaterialRows,
    ::testing::Values(MaterialCase{"时间1", "X坐标", "13", 8, 16, 48, 16},
                      MaterialCase{"时间1", "宽度", "30", 0, 16, 24, 16},
                      MaterialCase{"字符变量1", "宽度", "30", 0, 32, 24, 16},
                      MaterialCase{"字符1", "宽度", "30", 0, 0, 30, 16},
                      // X may reach past the right edge; only X itself must be on the sign.
                      MaterialCase{"字符1", "X坐标", "127", 127, 0, 48, 16},
                      MaterialCase{"字符1", "X坐标", "128", 0, 0, 48, 16},
                      MaterialCase{"字符1", "Y坐标", "48", 0, 48, 48, 16},
                      MaterialCase{"字符1", "Y坐标", "49", 0, 0, 48, 16},
                      MaterialCase{"字符1", "宽度", "129", 0, 0, 48, 16},
                      MaterialCase{"字符1", "高度", "64", 0, 0, 48, 64},
                      MaterialCase{"字符1", "高度", "65", 0, 0, 48, 16}),
    [](const auto& info) {
      const QString material = info.param.material;
      // The digit is the first code digit each material was loaded with (4101, 6101, 1101). 字符变量
      // is tested first because it also begins with 字符, and 字符1 falls through to '1'.
      const char kind = material.startsWith("字符变量") ? '6' : material.startsWith("时间") ? '4' : '1';
      return kindName(kind) + rowName(info.param.key) + info.param.typed;
    });

// Numbers at the far end of what can be typed: no sum of a typed and a
// stored value may wrap round and slip past the sign's edge.
struct ExtremeCase {
  const char* name;
  const char* material;  // empty: the controller card
  const char* key;
  const char* typed;
};

class ExtremeValues : public PropertyGridTest, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(ExtremeValues, AreRejectedAndChangeNothing) {
  const ExtremeCase& c = GetParam();
  // An empty material means the card. The root is clicked, m stays null, and only the sign size is
  // checked.
  const bool card = *c.material == '\0';
  if (card) click(editor.tree.root());
  else clickMaterial(c.material);
  Tobj* m = card ? nullptr : material(c.material);
  // The box is held apart from X, Y, width and height, so both are recorded to show that neither
  // moves.
  const QRect before = m ? QRect(m->x, m->y, m->width, m->height) : QRect();
  const QRect boxBefore = m ? m->box : QRect();
  type(c.key, c.typed);
  EXPECT_EQ(editor.canvas.signWidth, 128);
  EXPECT_EQ(editor.canvas.signHeight, 64);
  if (m) {
    EXPECT_EQ(QRect(m->x, m->y, m->width, m->height), before);
    EXPECT_EQ(m->box, boxBefore);
  }
  const int r = rowOf(c.key);
  // The cell must not go on showing the refused text either.
  EXPECT_NE(grid.row(r).value, QString(c.typed));
}

// 2147483647 is the largest 32-bit int. Three sums each come to 2147483648, one past it:
// 2147483632 plus 字符1's height 16, 2147483584 plus 表格1's X 64, and 2147483632 plus 时间1's Y 16.
// 4294967360 is 2^32 + 64, which is 64 when cut to 32 bits, a width that would fit. Twenty nines
// exceed even 64 bits. 65535 read as a signed 16-bit number is -1.
INSTANTIATE_TEST_SUITE_P(
    PropertyGrid, ExtremeValues,
    ::testing::Values(
        // 字符1 at (0, 0), 48 x 16; 时间1 at Y 16; 表格1 at X 64; the sign 128 x 64.
        ExtremeCase{"XIntMax", "字符1", "X坐标", "2147483647"},
        ExtremeCase{"YIntMax", "字符1", "Y坐标", "2147483647"},
        ExtremeCase{"YIntMaxLessHeight", "字符1", "Y坐标", "2147483632"},
        ExtremeCase{"WidthIntMaxRightOfZero", "表格1", "宽度", "2147483647"},
        ExtremeCase{"WidthIntMaxLessX", "表格1", "宽度", "2147483584"},
        ExtremeCase{"HeightIntMaxBelowZero", "时间1", "高度", "2147483647"},
        ExtremeCase{"HeightIntMaxLessY", "时间1", "高度", "2147483632"},
        ExtremeCase{"YBeyondInt", "字符1", "Y坐标", "2147483648"},
        ExtremeCase{"WidthBeyondInt", "表格1", "宽度", "4294967360"},
        ExtremeCase{"HeightTwentyDigits", "时间1", "高度", "99999999999999999999"},
        ExtremeCase{"Y16Bit", "字符1", "Y坐标", "65535"},
        ExtremeCase{"SignWidthIntMax", "", "宽度", "2147483647"},
        ExtremeCase{"SignHeightIntMax", "", "高度", "2147483647"}),
    [](const auto& info) { return std::string(info.param.name); });

// Typing line width 3 sets code digit 3 to '1', and typing 2 sets it to '2'. The colour row is
// opened, entered and changed in that order. Choosing 红色 turns digit 2 from the loaded '1', shown
// as 黄色, to '0'.
TEST_F(PropertyGridTest, LineWidthAndColourDigits) {
  clickMaterial("表格1");
  Tobj* table = material("表格1");
  type("线宽", "3");
  EXPECT_EQ(table->codeAt(3), '1');
  type("线宽", "2");
  EXPECT_EQ(table->codeAt(3), '2');
  grid.currentRow = rowOf("颜色");
  grid.ToEtClick();
  grid.etEnter();
  grid.etChange("红色");
  EXPECT_EQ(table->codeAt(2), '0');
}

// Picking the font already shown leaves the project unmodified. Picking 黑体 turns the code from
// 1101 to 1111 and marks the project modified.
TEST_F(PropertyGridTest, ChoosingTheShownItemChangesNothing) {
  clickMaterial("字符1");
  grid.currentRow = rowOf("字体");
  grid.ToEtClick();
  grid.etEnter();
  grid.etChange("宋体");
  EXPECT_FALSE(editor.modified());
  grid.etChange("黑体");
  EXPECT_TRUE(editor.modified());
  EXPECT_EQ(material("字符1")->code.left(4), QByteArray("1111"));
}

// The image is taken before the change so the two renderings can be compared. 单基色 is stored as
// colourType 0.
TEST_F(PropertyGridTest, ColourTypeRendersEverythingAgain) {
  Tobj* text = material("字符1");
  const QImage dual = drawnImage(*text);
  click(editor.tree.root());
  grid.currentRow = 4;
  grid.ToEtClick();
  grid.etChange("单基色");
  EXPECT_EQ(editor.canvas.colourType, 0);
  // A green text is drawn red in a single-colour project.
  const QImage single = drawnImage(*text);
  EXPECT_NE(single, dual);
  EXPECT_EQ(single.pixelColor(single.width() / 2, 0).green(), 0);
}

TEST_F(PropertyGridTest, PendingEditGoesToThePreviousMaterialWhenTheSelectionMoves) {
  clickMaterial("字符1");
  grid.currentRow = rowOf("X坐标");
  grid.ToEtClick();
  grid.etEnter();
  grid.etText = "20";
  // A press on another material applies the pending edit first.
  Tobj* other = material("表格1");
  // The press lands 2 pixels inside the table's box, away from 字符1 at (0, 0). The table keeps X
  // 64, and the grid moves on to it.
  editor.pressMaterial(other, other->box.topLeft() + QPoint(2, 2));
  EXPECT_EQ(material("字符1")->x, 20);
  EXPECT_EQ(other->x, 64);
  EXPECT_EQ(grid.gridMaterial(), other);
}

TEST_F(PropertyGridTest, PressOnAnotherRowAppliesThePendingValueFirst) {
  clickMaterial("字符1");
  grid.currentRow = rowOf("X坐标");
  grid.ToEtClick();
  grid.etEnter();
  grid.etText = "20";
  const int yRow = rowOf("Y坐标");
  // The y given is 5 pixels past yRow times kRowPitch. X's pending 20 must be applied before the
  // editor moves to the Y row.
  grid.vedMouseDown(yRow * PropertyGrid::kRowPitch + 5);
  EXPECT_EQ(material("字符1")->x, 20);
  EXPECT_EQ(grid.row(rowOf("X坐标")).value, QString("20"));
  EXPECT_EQ(grid.currentRow, yRow);
  EXPECT_EQ(grid.editorRow(), yRow);
}

TEST_F(PropertyGridTest, TextLeftFromAnotherMaterialIsNeverApplied) {
  clickMaterial("字符1");
  grid.currentRow = rowOf("X坐标");
  grid.ToEtClick();
  grid.etText = "20";  // typed without entering the editor: no material under edit
  grid.etExit();
  // Without etEnter there is no material under edit, so etExit drops the text and X stays 0.
  EXPECT_EQ(material("字符1")->x, 0);
}

TEST_F(PropertyGridTest, DoubleClickOpensTheContentRow) {
  clickMaterial("表格1");
  grid.currentRow = 2;
  int requests = 0;
  QObject::connect(&grid, &PropertyGrid::contentDialogRequested, [&] { ++requests; });
  // From row 2 the grid jumps to 尺寸, the table's eighth and last row, shows the editor with its
  // button and requests the dialog exactly once.
  grid.openContentRow();
  EXPECT_EQ(grid.currentRow, 8);
  EXPECT_EQ(grid.shown(), PropertyGrid::Shown::EtrWithButton);
  EXPECT_EQ(requests, 1);
}

TEST(PropertyGridKeys, OnlyDigitsAreTyped) {
  // Only the ten digits pass. Minus signs, points, spaces and backspace are all refused, so
  // negative and fractional values can never be typed.
  for (QChar c : QString("0123456789")) EXPECT_TRUE(PropertyGrid::etKeyPress(c));
  for (QChar c : QString("a-+. \b")) EXPECT_FALSE(PropertyGrid::etKeyPress(c)) << int(c.unicode());
}

TEST(PropertyGridKinds, KindWords) {
  const struct { const char* name; const char* word; } cases[] = {
      {"控制卡", "控制"}, {"显示页3", "显示"}, {"字符12", "字符"}, {"字符变量3", "文本"},
      {"数值变量1", "数值"}, {"标签变量2", "标签"}, {"动态边框1", "动态"}, {"时间4", "时间"}};
  // 字符变量 gives 文本, not 字符, so a name is not judged by its leading 字符 alone.
  for (const auto& c : cases) EXPECT_EQ(PropertyGrid::kindWord(c.name), QString(c.word));
}

}  // namespace

namespace {

// Materials of every kind on page 1, and a text on page 2 that is hidden and
// must keep its place.
class GridStackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sign size is the same as above, with two pages. Every material is 16 x 16 at (0, 0) with
    // empty content and a code of its kind digit followed by 000.
    QStringList lines{"1,128,64,1,2"};
    const char* blocks[][3] = {{"1", "表格1", "2000"},    {"1", "字符1", "1000"},
                               {"1", "图片1", "3000"},    {"1", "时间1", "4000"},
                               {"1", "数值变量1", "7000"}, {"2", "字符3", "1000"},
                               {"1", "动态边框1", "9000"}, {"1", "表格2", "2000"},
                               {"1", "字符2", "1000"},    {"1", "标签变量1", "8000"}};
    for (const auto& b : blocks)
      lines << b[0] << b[1] << "0" << "0" << "16" << "16" << "" << b[2];
    loadProject(editor, folder, lines);
  }
  QStringList order() const {
    QStringList out;
    // Names are decoded from GBK so they compare with the test strings.
    for (const Tobj* m : editor.canvas.stackingOrder()) out << gbk::decode(m->name);
    return out;
  }
  void click(const QString& name) {
    editor.tree.select(editor.tree.nodeOf(editor.canvas.find(gbk::encode(name))));
    editor.treeClick();
  }

  ProjectFolder folder;
  ScriptedOperator op;
  Editor editor{op};
  PropertyGrid grid{editor};
};

TEST_F(GridStackingTest, SelectionMovesLayersOfTheCurrentPage) {
  ASSERT_EQ(order().join(" "),
            QString("表格2 表格1 动态边框1 字符2 字符3 图片1 字符1 时间1 数值变量1 标签变量1"));
  // Clicking 字符2 moves it from before 字符3 to just after 字符1. Clicking 时间1 or 数值变量1 moves it to the
  // end.
  const struct { const char* clicked; const char* after; } cases[] = {
      {"字符2", "表格2 表格1 动态边框1 字符3 图片1 字符1 字符2 时间1 数值变量1 标签变量1"},
      {"表格2", "表格1 表格2 动态边框1 字符2 字符3 图片1 字符1 时间1 数值变量1 标签变量1"},
      {"动态边框1", "字符1 图片1 字符2 表格1 表格2 动态边框1 字符3 时间1 数值变量1 标签变量1"},
      {"图片1", "表格2 表格1 动态边框1 字符3 图片1 字符2 字符1 时间1 数值变量1 标签变量1"},
      {"时间1", "表格2 表格1 动态边框1 字符2 字符3 图片1 字符1 数值变量1 标签变量1 时间1"},
      {"数值变量1", "表格2 表格1 动态边框1 字符2 字符3 图片1 字符1 时间1 标签变量1 数值变量1"},
  };
  for (const auto& c : cases) {
    // SetUp reloads the project, so every click starts from the order asserted above.
    SetUp();
    click(QString::fromUtf8(c.clicked));
    EXPECT_EQ(order().join(" "), QString::fromUtf8(c.after)) << c.clicked;
  }
}

}  // namespace
