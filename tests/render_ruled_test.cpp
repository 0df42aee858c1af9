/*
 * Tests of the ruled materials: tables (kind '2') draw cell boundaries from a "columns;rows" list
 * of widths, and dynamic borders (kind '9') draw a frame chosen by the fifth code character and
 * rewrite their content to the material's size. The second code character picks red, green or
 * yellow, and a single-colour project draws red. The last tests check how renderMaterial picks a
 * method from the code: too short a code or an unknown kind leaves the image alone. expectedRows
 * builds the dot rows a predicate says are lit, and dotRows reads them back.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/case_names.h"
#include "support/render_helpers.h"

using namespace render_test;

namespace {

struct TableCase {
  const char* name;
  const char* content;
  // The size comes from the widths in the content, not from the material's 50x20.
  int width, height;          // expected dot size; 0 for an empty image
  // A boundary is lit on the first dot and on each cell's last dot: "10,20" lights columns 0, 9
  // and 29.
  std::set<int> columns, rows;  // lit vertical and horizontal lines
};

class TableLines : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableLines, DrawsOuterFrameAndBoundaries) {
  const TableCase& c = GetParam();
  // The colour digit '0' gives red, as expectedRows with 'R' below requires.
  Tobj m = material("2010", QString::fromLatin1(c.content), 50, 20);
  renderMaterial(m, context(1));
  // A table with no columns or no rows has no size, so the image is null.
  if (c.width == 0) {
    EXPECT_TRUE(m.image.isNull());
    return;
  }
  ASSERT_EQ(m.image.size(), QSize(c.width, c.height));
  EXPECT_EQ(dotRows(m.image), expectedRows(c.width, c.height, 'R', [&](int x, int y) {
              return c.columns.count(x) || c.rows.count(y);
            }));
}

INSTANTIATE_TEST_SUITE_P(
    Contents, TableLines,
    ::testing::Values(
        TableCase{"TwoByTwo", "10,20;8,8", 30, 16, {0, 9, 29}, {0, 7, 15}},
        // Non-numbers are zero-width columns: a second line at the same place.
        TableCase{"NotANumber", "5,x,5;4", 10, 4, {0, 4, 9}, {0, 3}},
        TableCase{"NoRows", "3,4;", 0, 0, {}, {}},
        TableCase{"NoColumns", ";5", 0, 0, {}, {}},
        TableCase{"NoSemicolon", "20", 0, 0, {}, {}},  // without ";" everything is rows
        TableCase{"ThreeByTwo", "4,4,4;2,3", 12, 5, {0, 3, 7, 11}, {0, 1, 4}}),
    ByName());

}  // namespace

TEST(TableMethod, EmptyContentIsOneCellOfItsOwnSizeAndStaysEmpty) {
  // With no content the table is one cell of the material's own 50x20, drawn at zoom 3 as 150x60.
  Tobj m = material("2110", QString(), 50, 20, 3);
  renderMaterial(m, context(3));
  // Unlike a dynamic border, the table does not write its size back into the content.
  EXPECT_TRUE(m.content.isEmpty());
  ASSERT_EQ(m.image.size(), QSize(150, 60));
  // Read the top-left pixel of every cell: lit in all three rows of a zoom-3 cell.
  QImage dots(50, 20, QImage::Format_RGB32);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 50; ++x) dots.setPixel(x, y, m.image.pixel(x * 3, y * 3));
  EXPECT_EQ(dotRows(dots), expectedRows(50, 20, 'G', [](int x, int y) {
              return x == 0 || y == 0 || x == 49 || y == 19;
            }));
}

TEST(TableMethod, AbsurdSizesAreCappedWithoutOverflow) {
  // An overlong number, widths whose sum passes the int range, and a large negative row height
  // must all still give an image within kMaxImageDots.
  for (const char* content : {"99999999999999;5", "2000000000,2000000000;1", "5;-2000000000,9"}) {
    Tobj m = material("2010", QString::fromLatin1(content), 50, 20);
    renderMaterial(m, context(1));
    EXPECT_LE(m.image.width(), kMaxImageDots) << content;
    EXPECT_LE(m.image.height(), kMaxImageDots) << content;
  }
}

namespace {

struct BorderCase {
  const char* name;
  char position5;
  std::set<int> columns, rows;  // full-height and full-width lines
  // Only the columns inside from..to are lit, so the inner styles' horizontal lines start at the
  // inset.
  int from, to;                 // span of the horizontal lines
};

class DynamicBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(DynamicBorder, DrawsItsLinesAndRewritesItsSize) {
  const BorderCase& c = GetParam();
  QByteArray code("9210");
  code += c.position5;
  code += "0000";
  Tobj m = material(code.constData(), QStringLiteral("1;1"), 40, 20);
  renderMaterial(m, context(1));
  // The "1;1" content is replaced by the material's width and height.
  EXPECT_EQ(m.content, QByteArray("40;20"));
  ASSERT_EQ(m.image.size(), QSize(40, 20));
  EXPECT_EQ(dotRows(m.image), expectedRows(40, 20, 'Y', [&](int x, int y) {
              if (x < c.from || x > c.to) return false;
              return c.columns.count(x) > 0 || c.rows.count(y) > 0;
            }));
}

INSTANTIATE_TEST_SUITE_P(
    Styles, DynamicBorder,
    ::testing::Values(BorderCase{"OuterSingle", '0', {0, 39}, {0, 19}, 0, 39},
                      BorderCase{"InnerSingle", '1', {4, 35}, {0, 19}, 4, 35},
                      BorderCase{"OuterDouble", '4', {0, 1, 38, 39}, {0, 1, 18, 19}, 0, 39},
                      BorderCase{"InnerDouble", '5', {4, 5, 34, 35}, {0, 1, 18, 19}, 4, 35},
                      // Byte 0x81: d = 129 - 48 = 81, inset (81 mod 4) x 4 = 4, second line
                      // 81 div 4 = 20 dots further in (the rows it gives fall outside).
                      BorderCase{"Byte81", '\x81', {4, 15, 24, 35}, {0, 19}, 4, 35}),
    ByName());

}  // namespace

TEST(DynamicBorderMethod, SizeComesFromTheBoxAtTheCurrentZoom) {
  Tobj m = material("92100", QString(), 40, 20, 4);
  // The box is 25x10 at zoom 4, so the content becomes "25;10" and the image 100x40, not the
  // record's 40x20.
  m.box = placementBox(3, 3, 25, 10, 4);  // the box, not the record, is the authority
  renderMaterial(m, context(4));
  EXPECT_EQ(m.content, QByteArray("25;10"));
  EXPECT_EQ(m.image.size(), QSize(100, 40));
}

TEST(DynamicBorderMethod, CodeWithoutStyleDigitDrawsAPlainFrame) {
  // "9210" has no fifth character, and the result is the single outer frame.
  Tobj m = material("9210", QString(), 6, 4);
  renderMaterial(m, context(1));
  EXPECT_EQ(dotRows(m.image), expectedRows(6, 4, 'Y', [](int x, int y) {
              return x == 0 || y == 0 || x == 5 || y == 3;
            }));
}

TEST(RenderMaterial, ShortCodesAndUnknownKindsLeaveTheImage) {
  struct Case {
    const char* code;
    bool draws;
  };
  // Tables and borders draw from two code characters, while text kinds need four. "5" and "A" are
  // unknown kinds, and "610" to "810" are too short.
  const Case cases[] = {
      {"", false},  {"2", false},   {"22", true},    {"9", false},   {"92", true},
      {"1", false}, {"110", false}, {"1101", true},  {"410", false}, {"4101", true},
      {"610", false}, {"710", false}, {"810", false}, {"5101", false}, {"A101", false},
  };
  for (const Case& c : cases) {
    Tobj m = material(c.code, QStringLiteral("12"), 40, 20);
    m.image = sentinelImage();
    renderMaterial(m, context(2));
    // "Draws" means the sentinel was replaced. A null image counts, which is what "22" and "12"
    // give, since "12" has no semicolon.
    EXPECT_EQ(m.image != sentinelImage(), c.draws) << "code \"" << c.code << "\"";
  }
}

TEST(RenderMaterial, SingleColourProjectsDrawRed) {
  Tobj table = material("2110", QStringLiteral("4;4"), 4, 4);
  // The table's colour digit '1' (green) and the border's '2' (yellow) both become red in a
  // single-colour project.
  renderMaterial(table, context(1, 0));
  EXPECT_EQ(dotChar(table.image.pixel(0, 0)), 'R');
  Tobj border = material("92200", QString(), 4, 4);
  renderMaterial(border, context(1, 0));
  EXPECT_EQ(dotChar(border.image.pixel(0, 0)), 'R');
}

TEST(RenderMaterial, ColourDigitChoosesTheLitColour) {
  const std::pair<const char*, char> cases[] = {
      {"2010", 'R'}, {"2110", 'G'}, {"2210", 'Y'}, {"2310", 'R'}, {"2x10", 'R'}};
  for (const auto& [code, colour] : cases) {
    Tobj m = material(code, QStringLiteral("2;2"), 2, 2);
    renderMaterial(m, context(1, 1));
    EXPECT_EQ(dotChar(m.image.pixel(0, 0)), colour) << code;
  }
}
