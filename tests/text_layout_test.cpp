// Setting a line of text in a cell: full-width and half-width boxes, and the
// "&" accelerator marks.
#include <gtest/gtest.h>

#include "materials/text_layout.h"

namespace {

QString drawnText(const TextLayout& layout) {
  QString text;
  for (const TextBox& box : layout.boxes) text += box.character;
  return text;
}

TEST(TextLayout, FullWidthCharactersTakeACellAndTheRestHalfOne) {
  const TextLayout layout = layOutText(QStringLiteral("欢迎A1 中。”x"), 16);
  const struct { const char* character; bool ideographs; int width; } expected[] = {
      {"欢", true, 16}, {"迎", true, 16}, {"A", false, 8}, {"1", false, 8}, {" ", false, 8},
      {"中", true, 16}, {"。", true, 16}, {"”", true, 16}, {"x", false, 8}};
  ASSERT_EQ(layout.boxes.size(), qsizetype(std::size(expected)));
  int x = 0;
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const TextBox& box = layout.boxes[qsizetype(i)];
    EXPECT_EQ(box.character, QString::fromUtf8(expected[i].character));
    EXPECT_EQ(box.ideographs, expected[i].ideographs);
    EXPECT_EQ(box.x, x);
    EXPECT_EQ(box.width, expected[i].width);
    EXPECT_FALSE(box.underlined);
    x += box.width;
  }
  // Half a cell per GBK byte, as the sign's fonts set it.
  EXPECT_EQ(layout.width, 14 * 8);
  EXPECT_EQ(layOutText(QStringLiteral("12:31:25"), 12).width, 8 * 6);
}

TEST(TextLayout, HalfWidthFormsAndCharactersBeyondTheBasicPlane) {
  // U+20000 is one ideograph in two UTF-16 units; U+FF71 is a half-width katakana.
  const TextLayout layout = layOutText(QString::fromUcs4(U"\U00020000\uFF71"), 24);
  ASSERT_EQ(layout.boxes.size(), 2);
  EXPECT_EQ(layout.boxes[0].character, QString::fromUcs4(U"\U00020000"));
  EXPECT_EQ(layout.boxes[0].width, 24);
  EXPECT_EQ(layout.boxes[1].width, 12);
  EXPECT_EQ(layout.width, 36);
}

struct MnemonicCase {
  const char* name;
  const char* text;
  const char* drawn;
  int underlined;  // index in the drawn text of the one underlined character, -1 for none
};

class Mnemonics : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonics, MarkTheNextCharacterAndAreNotDrawn) {
  const MnemonicCase& c = GetParam();
  const TextLayout layout = layOutText(QString::fromUtf8(c.text), 16);
  EXPECT_EQ(drawnText(layout), QString::fromUtf8(c.drawn));
  for (qsizetype i = 0; i < layout.boxes.size(); ++i) {
    EXPECT_EQ(layout.boxes[i].underlined, i == c.underlined) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ampersands, Mnemonics,
    ::testing::Values(MnemonicCase{"Latin", "A&B", "AB", 1},
                      MnemonicCase{"Ideograph", "欢&迎", "欢迎", 1},
                      MnemonicCase{"LatinAfterIdeographs", "欢迎&x", "欢迎x", 2},
                      MnemonicCase{"Doubled", "A&&B", "A&B", -1},
                      MnemonicCase{"DoubledThenMark", "&&&x", "&x", 1},
                      MnemonicCase{"AtTheEnd", "AB&", "AB", -1},
                      MnemonicCase{"MarkedBlank", "A& B", "A B", 1}),
    [](const ::testing::TestParamInfo<MnemonicCase>& info) { return std::string(info.param.name); });

}  // namespace
