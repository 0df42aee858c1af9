/*
 * Tests of the text materials: the third code character picks a font face and the fourth a cell
 * height, full-width characters take a whole cell and others half of one. The image is as wide as
 * the text, only shows the four sign colours, and zoom draws each dot as a cell whose lit pixels
 * isLitCellPixel gives. Numeric variables (kind '7') are padded with blanks according to a fifth
 * format character, and '&' marks an underline rather than drawing itself. renderedText fixes the
 * material height at 16 and returns only the image.
 */
#include <gtest/gtest.h>

#include "materials/dot_cells.h"
#include "materials/font_faces.h"
#include "support/case_names.h"
#include "support/render_helpers.h"

using namespace render_test;

namespace {

QImage renderedText(const char* code, const QString& text, int width = 48, int zoom = 1,
                    int colourType = 1) {
  Tobj m = material(code, text, width, 16, zoom);
  renderMaterial(m, context(zoom, colourType));
  return m.image;
}

int litCount(const QImage& image) {
  int count = 0;
  // Counts every dot that is not '.', whatever its colour.
  for (const auto& row : dotRows(image))
    for (char c : row) count += c != '.';
  return count;
}

}  // namespace

TEST(FontFaces, DigitsChooseFaceAndCellHeight) {
  EXPECT_EQ(faceNameOfDigit('0'), QStringLiteral("宋体"));
  EXPECT_EQ(faceNameOfDigit('4'), QStringLiteral("行书"));
  EXPECT_EQ(faceNameOfDigit('5'), QStringLiteral("黑体"));
  const int heights[] = {12, 16, 24, 32, 48, 64, 80, 96};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cellHeightOfDigit(char('0' + i)), heights[i]);
  // '8' is past the table and falls back to 16, the same as '1'.
  EXPECT_EQ(cellHeightOfDigit('8'), 16);
}

TEST(TextMethod, ImageIsTextWidthByCellHeightInTheFourColoursOnly) {
  const QString text = QStringLiteral("字符AB 12");
  for (char face = '0'; face <= '5'; ++face) {
    for (char size : {'0', '1', '3', '7'}) {
      // Kind '1', colour '2' (yellow), then the face and the size digits.
      const QByteArray code = QByteArray("12") + face + size;
      const QImage image = renderedText(code.constData(), text);
      const int cell = cellHeightOfDigit(size);
      ASSERT_FALSE(image.isNull()) << code.constData();
      EXPECT_EQ(image.height(), cell);
      // Two full-width characters and five half-width ones.
      EXPECT_EQ(image.width(), 2 * cell + 5 * (cell / 2)) << code.constData();
      EXPECT_GT(litCount(image), 0);
      for (const auto& row : dotRows(image)) EXPECT_EQ(row.find_first_not_of(".Y"), std::string::npos);
    }
  }
}

// Each dot of the zoom-1 image reappears as a cell of the zoomed image.
class TextZoom : public ::testing::TestWithParam<int> {};

TEST_P(TextZoom, IsTheZoomOneImageDrawnInCells) {
  const int z = GetParam();
  const QImage one = renderedText("1001", QStringLiteral("E字"));
  const QImage zoomed = renderedText("1001", QStringLiteral("E字"), 48, z);
  // Each side grows by z. Zoom 3 on a 24x16 image gives 72x48.
  ASSERT_EQ(zoomed.size(), one.size() * z);
  const auto dots = dotRows(one);
  const auto pixels = dotRows(zoomed);
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      for (int cy = 0; cy < z; ++cy) {
        for (int cx = 0; cx < z; ++cx) {
          // A dot that is off gives dark pixels everywhere in its cell. A lit dot is red only
          // where the cell pattern is lit.
          const char expected = dots[y][x] != '.' && isLitCellPixel(z, cx, cy) ? 'R' : '.';
          ASSERT_EQ(pixels[y * z + cy][x * z + cx], expected) << x << "," << y;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, TextZoom, ::testing::Values(2, 3, 4, 5),
                         [](const auto& info) { return "Zoom" + std::to_string(info.param); });

TEST(TextMethod, GreenTextInSingleColourProjectIsRed) {
  const auto rows = dotRows(renderedText("1101", QStringLiteral("AB"), 48, 1, 0));
  std::string all;
  for (const auto& row : rows) all += row;
  EXPECT_NE(all.find('R'), std::string::npos);
  // Green text in a single-colour project shows as red and off dots only.
  EXPECT_EQ(all.find_first_not_of(".R"), std::string::npos);
}

TEST(TextMethod, EmptyTextGivesAnEmptyImage) {
  Tobj m = material("1101", QString(), 48, 16);
  m.image = sentinelImage();
  renderMaterial(m, context(1));
  EXPECT_TRUE(m.image.isNull());
}

TEST(TextMethod, AllTextKindsDrawTheirContent) {
  const QImage reference = renderedText("1101", QStringLiteral("Lab3"));
  for (const char* code : {"4101", "6101", "7101", "8101"}) {
    // Kinds 4, 6, 7 and 8 draw the same image as kind 1 for the same content.
    EXPECT_EQ(renderedText(code, QStringLiteral("Lab3")), reference) << code;
  }
}

namespace {

struct PaddingCase {
  const char* name;
  const char* code;
  int width;
  const char* content;
  int blanks;  // drawn in front of the content
};

class NumericPadding : public ::testing::TestWithParam<PaddingCase> {};

TEST_P(NumericPadding, MatchesTheTextWithBlanksInFront) {
  const PaddingCase& c = GetParam();
  const QImage drawn = renderedText(c.code, QString::fromLatin1(c.content), c.width);
  QByteArray plainCode(c.code);
  // Kind '1' turns the same code into plain text, so only the padding can differ.
  plainCode[0] = '1';
  // The expected blanks are written as spaces in front of the content.
  const QString padded = QString(c.blanks, u' ') + QString::fromLatin1(c.content);
  EXPECT_EQ(drawn, renderedText(plainCode.constData(), padded, c.width));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, NumericPadding,
    ::testing::Values(
        PaddingCase{"RightNoDecimals", "71014", 48, "123", 3},  // 48 div 8 = 6 columns
        PaddingCase{"AnyNumberType", "71017000", 48, "123", 3},
        PaddingCase{"RightOneDecimal", "7101<", 48, "123", 0},
        PaddingCase{"Left", "71010", 48, "123", 0},
        PaddingCase{"TextLongerThanTheColumns", "71014", 16, "123", 0},
        PaddingCase{"Size12", "71004", 48, "123", 5},  // 12 x 12: 48 div 6 = 8 columns
        PaddingCase{"AtMost27Blanks", "71004", 1000, "1", 27},
        PaddingCase{"SizeDigitOutOfRange", "71094", 480, "1", 0},  // no padding
        PaddingCase{"NoFormatCharacter", "7101", 48, "123", 0},
        PaddingCase{"CharacterVariable", "61014", 48, "123", 0}),  // only numeric variables are padded
    ByName());

}  // namespace

TEST(TextMethod, AmpersandUnderlinesTheNextCharacter) {
  const QImage plain = renderedText("1101", QStringLiteral("AB"));
  const QImage marked = renderedText("1101", QStringLiteral("A&B"));
  // The '&' takes no width, so both images match in size.
  ASSERT_EQ(marked.size(), plain.size());
  int added = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      const bool wasLit = dotChar(plain.pixel(x, y)) != '.';
      const bool isLit = dotChar(marked.pixel(x, y)) != '.';
      // The underline only adds dots: none that was lit goes dark.
      EXPECT_TRUE(!wasLit || isLit) << x << "," << y;
      if (isLit && !wasLit) {
        ++added;
        // New dots lie past a third of the width, that is, not under A.
        EXPECT_GE(x, plain.width() / 3) << "underline under B only";
      }
    }
  }
  EXPECT_GT(added, 0);
}

TEST(TextMethod, DoubleAmpersandDrawsOne) {
  const QImage doubled = renderedText("1101", QStringLiteral("A&&B"));
  // "&&" draws one '&', so A, '&' and B make three half-width characters of 8 dots.
  EXPECT_EQ(doubled.width(), 3 * 8);
  EXPECT_GT(doubled.width(), renderedText("1101", QStringLiteral("AB")).width());
}

TEST(TextMethod, OverlongTextIsCapped) {
  Tobj m = material("1107", QString(2000, u'W'), 48, 16);
  renderMaterial(m, context(1));
  EXPECT_EQ(m.image.width(), kMaxImageDots);
  // Size '7' gives 96-dot cells. 2000 half-width Ws would be 96000 dots wide, so the width is cut
  // to kMaxImageDots.
  EXPECT_EQ(m.image.height(), 96);
}
