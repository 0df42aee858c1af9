// The eight insert commands: defaults, naming, the page-node condition, the
// variable limit and paste mode.
#include <gtest/gtest.h>

#include "support/case_names.h"
#include "support/loaded_editor.h"

namespace {

// Header whose last field gives two pages, so page node 2 exists for the tests below.
const char* kHeader2Pages = "1,128,64,1,2";

struct DefaultCase {
  char kind;
  const char* name;
  int width, height;
  const char* content;
  const char* code;
};

// Prints only the kind character when a case fails.
void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.kind; }

class DefaultInsert : public LoadedEditorTest, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultInsert, CreatesTheKindsDefaultOnTheCurrentPageAndSelectsIt) {
  const DefaultCase& c = GetParam();
  load(kHeader2Pages, {});
  editor.tree.select(editor.tree.pageNode(2));
  // The click on page node 2 makes it the canvas's current page, which is where insert places the
  // new material.
  editor.treeClick();
  ASSERT_EQ(editor.canvas.currentPage, 2);

  editor.insert(c.kind, false);
  Tobj* m = material(c.name);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(editor.canvas.materials().size(), 1u);
  EXPECT_EQ(m->page, 2);
  EXPECT_EQ(m->lock, 0);
  EXPECT_EQ(m->x, 0);
  EXPECT_EQ(m->y, 0);
  EXPECT_EQ(m->width, c.width);
  EXPECT_EQ(m->height, c.height);
  EXPECT_EQ(m->content, gbk::encode(QString(c.content)));
  // A new material's code is its four-character kind code followed by "0000".
  EXPECT_EQ(m->code, QByteArray(c.code) + "0000");
  EXPECT_TRUE(m->visible);
  EXPECT_EQ(editor.canvas.selected(), m);
  EXPECT_TRUE(editor.canvas.handlesVisible());
  TreeNode* node = editor.tree.nodeOf(m);
  ASSERT_NE(node, nullptr);
  // The new material's tree node is placed under the page node it was inserted on.
  EXPECT_EQ(node->parent, editor.tree.pageNode(2));
  EXPECT_EQ(editor.tree.selected(), node);
  EXPECT_TRUE(editor.modified());
}

INSTANTIATE_TEST_SUITE_P(
    Insert, DefaultInsert,
    ::testing::Values(DefaultCase{'1', "字符1", 48, 16, "字符1", "1101"},
                      DefaultCase{'2', "表格1", 50, 20, "", "2210"},
                      DefaultCase{'3', "图片1", 50, 50, "", "3000"},
                      DefaultCase{'4', "时间1", 48, 16, "2017年01月01日 星期日 12时00分00秒", "4101"},
                      DefaultCase{'6', "字符变量1", 48, 16, "ABC", "6101"},
                      DefaultCase{'7', "数值变量1", 48, 16, "123", "7101"},
                      DefaultCase{'8', "标签变量1", 48, 16, "Lab1", "8101"},
                      DefaultCase{'9', "动态边框1", 40, 20, "40;20", "9210"}),
    [](const auto& info) { return kindName(info.param.kind); });

// Naming

TEST_F(LoadedEditorTest, ATextTakesTheFirstFreeNumberOnAnyPage) {
  // Numbers 1 and 3 are taken on different pages, so the first insert gets 2 and the next one 4; a
  // text's default content is its own name.
  load(kHeader2Pages, {{1, "字符1", 0, 0, 48, 16, "a", "1101"},
                       {2, "字符3", 0, 0, 48, 16, "c", "1101"}});
  editor.insert('1', false);
  ASSERT_NE(material("字符2"), nullptr);
  EXPECT_EQ(material("字符2")->content, gbk::encode(QString("字符2")));
  editor.insert('1', false);
  EXPECT_NE(material("字符4"), nullptr);
}

TEST_F(LoadedEditorTest, ALabelVariableGetsLabAndItsOwnNumber) {
  // Labels 1, 2, 3 and 10 are taken, so the next free number is 4, not 11; the content "Lab4"
  // carries the same number.
  load(kHeader2Pages, {{1, "标签变量1", 0, 0, 48, 16, "x", "8101"},
                       {2, "标签变量2", 0, 0, 48, 16, "x", "8101"},
                       {1, "标签变量3", 0, 0, 48, 16, "x", "8101"},
                       {1, "标签变量10", 0, 0, 48, 16, "x", "8101"}});
  editor.tree.select(editor.tree.pageNode(1));
  editor.insert('8', false);
  ASSERT_NE(material("标签变量4"), nullptr);
  EXPECT_EQ(material("标签变量4")->content, QByteArray("Lab4"));
}

// The page-node condition

enum class Node { Root, Page, Material };

class PageNodeCondition
    : public LoadedEditorTest,
      public ::testing::WithParamInterface<std::tuple<char, Node>> {};

TEST_P(PageNodeCondition, OnlyTextAndCharacterVariableInsertAwayFromAPageNode) {
  // The expected rule: an insert happens when a page node is selected, or for any selection when
  // the kind is text ('1') or character variable ('6').
  const auto [kind, node] = GetParam();
  load(kHeader2Pages, {{1, "字符1", 0, 0, 48, 16, "a", "1101"}});
  Tobj* existing = material("字符1");
  if (node == Node::Root) editor.tree.select(editor.tree.root());
  if (node == Node::Page) editor.tree.select(editor.tree.pageNode(1));
  if (node == Node::Material) editor.selectMaterial(existing);
  const bool inserts = node == Node::Page || kind == '1' || kind == '6';

  editor.insert(kind, false);
  EXPECT_EQ(editor.canvas.materials().size(), inserts ? 2u : 1u);
  EXPECT_EQ(editor.modified(), inserts);
  // A refused insert is silent: the operator gets no call of any kind.
  EXPECT_TRUE(op.calls.isEmpty());
  if (inserts) {
    EXPECT_NE(editor.canvas.selected(), existing);
    // In every allowed case the new material lands on page 1, the only page holding a material
    // here.
    EXPECT_EQ(editor.canvas.selected()->page, 1);
  } else if (node == Node::Material) {
    // A refused insert leaves the material selection as it was.
    EXPECT_EQ(editor.canvas.selected(), existing);
  }
}

INSTANTIATE_TEST_SUITE_P(Insert, PageNodeCondition,
                         ::testing::Combine(::testing::Values('1', '2', '3', '4', '6', '7', '8', '9'),
                                            ::testing::Values(Node::Root, Node::Page,
                                                              Node::Material)),
                         [](const auto& info) {
                           // Test names join the kind name with the node, such as the text kind's
                           // name followed by AtRoot.
                           const Node node = std::get<1>(info.param);
                           return kindName(std::get<0>(info.param)) +
                                  (node == Node::Root ? "AtRoot" : node == Node::Page ? "AtPage" : "AtMaterial");
                         });

// The variable limit

// 100 variable materials, half on page 2: numeric and label variables.
std::vector<Block> hundredVariables() {
  // Fifty numeric variables on page 1 and fifty label variables on page 2 make up a hundred
  // variables spread over both pages.
  std::vector<Block> blocks;
  for (int i = 1; i <= 50; ++i) {
    blocks.push_back({1, QString("数值变量%1").arg(i), 0, 0, 48, 16, "1", "7101"});
    blocks.push_back({2, QString("标签变量%1").arg(i), 0, 0, 48, 16, "x", "8101"});
  }
  return blocks;
}

struct LimitCase {
  char kind;
  const char* message;
};

class VariableLimit : public LoadedEditorTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(VariableLimit, RefusesTheHundredAndFirst) {
  load(kHeader2Pages, hundredVariables());
  editor.tree.select(editor.tree.pageNode(1));
  // Every variable kind, including the moving border '9', counts toward the hundred.
  editor.insert(GetParam().kind, false);
  // The refusal is a single message box captioned 插入失败, whose text names the kind; nothing is
  // added and the project stays unmodified.
  ASSERT_EQ(op.calls.size(), 1);
  EXPECT_EQ(op.calls[0].kind, QString("message"));
  EXPECT_EQ(op.calls[0].text, QString(GetParam().message));
  EXPECT_EQ(op.calls[0].caption, QString("插入失败"));
  EXPECT_EQ(editor.canvas.materials().size(), 100u);
  EXPECT_FALSE(editor.modified());
}

INSTANTIATE_TEST_SUITE_P(
    Insert, VariableLimit,
    ::testing::Values(LimitCase{'6', "变量数已满100个，无法插入字符变量"},
                      LimitCase{'7', "变量数已满100个，无法插入数值变量"},
                      LimitCase{'8', "变量数已满100个，无法插入标签变量"},
                      LimitCase{'9', "变量数已满100个，无法插入动态边框"}),
    [](const auto& info) { return kindName(info.param.kind); });

TEST_F(LoadedEditorTest, AtTheVariableLimitOtherKindsStillInsert) {
  load(kHeader2Pages, hundredVariables());
  editor.tree.select(editor.tree.pageNode(1));
  editor.insert('1', false);
  // The first insert selects the new text's node, and a table needs a page node, so page node 1 is
  // selected again before inserting it.
  editor.tree.select(editor.tree.pageNode(1));
  editor.insert('2', false);
  EXPECT_EQ(editor.canvas.materials().size(), 102u);
  EXPECT_TRUE(op.calls.isEmpty());
}

TEST_F(LoadedEditorTest, TheHundredthVariableIsStillInserted) {
  std::vector<Block> blocks = hundredVariables();
  // Dropping the last block removes 标签变量50, leaving 99 variables, so the insert is allowed, brings
  // the count to 100 and reuses the free number 50.
  blocks.pop_back();
  load(kHeader2Pages, blocks);
  editor.tree.select(editor.tree.pageNode(1));
  editor.insert('8', false);
  EXPECT_NE(material("标签变量50"), nullptr);
  EXPECT_EQ(editor.variableCount(), 100);
  EXPECT_TRUE(op.calls.isEmpty());
}

// Paste mode

TEST_F(LoadedEditorTest, PastingALockedTextGivesAnUnlockedCopyAtTheOrigin) {
  // Loaded with 18 in the page field, the material is locked, as the assertion below checks.
  load(kHeader2Pages, {{18, "字符1", 5, 7, 30, 12, "hello", "1101"}});
  Tobj* original = material("字符1");
  ASSERT_TRUE(original->isLocked());
  editor.clipboard = original;
  // A text ignores the paste position, so the copy still lands at 0, 0.
  editor.setPastePosition(40, 40);
  editor.insert('1', true);
  Tobj* copy = material("字符2");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->page, 1);
  EXPECT_EQ(copy->lock, 0);
  EXPECT_EQ(copy->x, 0);
  EXPECT_EQ(copy->y, 0);
  EXPECT_EQ(copy->width, 30);
  EXPECT_EQ(copy->height, 12);
  EXPECT_EQ(copy->content, QByteArray("hello"));
  // The copy's code is the source's eight-character code plus four zeros; the source keeps its own
  // code unchanged.
  EXPECT_EQ(copy->code, QByteArray("110100000000"));
  EXPECT_EQ(editor.canvas.selected(), copy);
  EXPECT_TRUE(editor.modified());
  EXPECT_EQ(original->code, QByteArray("11010000"));
}

struct PasteCase {
  const char* name;
  const char* code;
  const char* copyName;
  QPoint at;  // sign pixels
};

class PastePlace : public LoadedEditorTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PastePlace, OnlyACharacterVariableGoesToThePastePosition) {
  const PasteCase& c = GetParam();
  // Zoom 2 here, so the pointer (50, 31) becomes sign position (25, 15), and 31 halves to 15
  // rounding down.
  load("2,128,64,1,1", {{1, c.name, 3, 4, 20, 10, "v", c.code}});
  editor.clipboard = material(c.name);
  editor.tree.select(editor.tree.pageNode(1));
  editor.setPastePosition(50, 31);
  // The first character of the code is the kind, so the paste makes a copy of the same kind.
  editor.insert(c.code[0], true);
  Tobj* copy = material(c.copyName);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(QPoint(copy->x, copy->y), c.at);
  // The box is in panel pixels: the sign position times the zoom of 2.
  EXPECT_EQ(copy->box.topLeft(), c.at * 2);
  // Loading pads the four-character code to eight, and pasting adds four more zeros, twelve
  // characters in all.
  EXPECT_EQ(copy->code, QByteArray(c.code) + "00000000");
}

INSTANTIATE_TEST_SUITE_P(Insert, PastePlace,
                         ::testing::Values(PasteCase{"字符变量1", "6101", "字符变量2", {25, 15}},
                                           PasteCase{"数值变量1", "7101", "数值变量2", {0, 0}},
                                           PasteCase{"字符1", "1101", "字符2", {0, 0}},
                                           PasteCase{"表格1", "2210", "表格2", {0, 0}},
                                           PasteCase{"动态边框1", "9210", "动态边框2", {0, 0}}),
                         [](const auto& info) { return kindName(info.param.code[0]); });

TEST_F(LoadedEditorTest, AnInsertedPictureGoesBehindTimeFieldsAndVariablesButATextDoesNot) {
  load("1,128,64,1,1", {{1, "时间1", 0, 0, 48, 16, "12时", "4101"},
                        {1, "字符变量1", 0, 0, 48, 16, "v", "6101"}});
  editor.tree.select(editor.tree.pageNode(1));
  editor.insert('3', false);
  // A picture is put at the front of the list, ahead of the time field and the variable, while a
  // text is appended at the end.
  EXPECT_EQ(names(), (QStringList{"图片1", "时间1", "字符变量1"}));
  editor.insert('1', false);
  EXPECT_EQ(names(), (QStringList{"图片1", "时间1", "字符变量1", "字符1"}));
}

TEST_F(LoadedEditorTest, PasteWithAnEmptyClipboardDoesNothing) {
  load("1,128,64,1,1", {});
  editor.tree.select(editor.tree.pageNode(1));
  editor.insert('1', true);
  // With nothing on the clipboard a paste adds nothing and leaves the project unmodified.
  EXPECT_TRUE(editor.canvas.materials().empty());
  EXPECT_FALSE(editor.modified());
}

// The paste position, from the pointer's offset in the panel (zoom 2: 256 x 128).

struct PastePositionCase {
  const char* name;
  QPoint pointer;
  QPoint position;
};

class PastePosition : public LoadedEditorTest,
                      public ::testing::WithParamInterface<PastePositionCase> {};

TEST_P(PastePosition, IsClampedToThePanelAndDividedByTheZoom) {
  load("2,128,64,1,1", {});
  editor.setPastePosition(GetParam().pointer.x(), GetParam().pointer.y());
  // Only a character variable lands at this position when pasted.
  EXPECT_EQ(editor.pastePosition, GetParam().position);
}

// A coordinate outside the panel, whether below 0 or from 256 on (from 128 down), gives 0 rather
// than the nearest edge; inside, it is halved and rounded down, so 255 gives 127.
INSTANTIATE_TEST_SUITE_P(Insert, PastePosition,
                         ::testing::Values(PastePositionCase{"Inside", {50, 31}, {25, 15}},
                                           PastePositionCase{"LeftOfThePanel", {-5, 10}, {0, 5}},
                                           PastePositionCase{"RightOfThePanel", {256, 10}, {0, 5}},
                                           PastePositionCase{"LastPixel", {255, 127}, {127, 63}},
                                           PastePositionCase{"BelowThePanel", {10, 128}, {5, 0}}),
                         ByName());

}  // namespace
