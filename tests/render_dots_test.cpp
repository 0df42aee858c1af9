/*
 * Checks how a grid of dots becomes an image. Each dot fills a zoom x zoom cell; a lit dot draws a
 * fixed shape in its colour, and an off dot stays black. DotCell puts one lit dot beside an off
 * one and compares pixel rows as characters. The other tests check the four colours, where a cell
 * lands in a larger grid, and what an empty grid gives.
 */
#include <gtest/gtest.h>

#include "materials/dot_cells.h"
#include "support/case_names.h"
#include "support/render_helpers.h"

using namespace render_test;

namespace {

struct CellCase {
  int zoom;
  std::vector<std::string> lit;  // '1' carries the dot's colour
};

class DotCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(DotCell, LitCellsHaveTheirShapeAndOffCellsAreBlack) {
  const CellCase& c = GetParam();
  const char colours[] = {'R', 'G', 'Y'};
  // colours is indexed by dot - 1, so red, green and yellow map to R, G and Y. The off cell at x 0
  // adds zoom leading dots to every row.
  for (int dot = dotRed; dot <= dotYellow; ++dot) {
    DotGrid grid(2, 1);
    grid.set(1, 0, static_cast<Dot>(dot));
    const auto rows = dotRows(drawDotGrid(grid, c.zoom));
    ASSERT_EQ(rows.size(), size_t(c.zoom));
    for (int y = 0; y < c.zoom; ++y) {
      std::string expected(c.zoom, '.');
      for (int x = 0; x < c.zoom; ++x) expected += c.lit[y][x] == '1' ? colours[dot - 1] : '.';
      EXPECT_EQ(rows[y], expected) << "zoom " << c.zoom << " dot " << dot << " row " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, DotCell,
    ::testing::Values(CellCase{1, {"1"}}, CellCase{2, {"11", "10"}},
                      CellCase{3, {"111", "111", "010"}},
                      CellCase{4, {"1111", "1111", "1111", "0110"}},
                      CellCase{5, {"01110", "11111", "11111", "01110", "00100"}}),
    [](const auto& info) { return "Zoom" + std::to_string(info.param.zoom); });

}  // namespace

TEST(DotColours, AreTheFourRgbValues) {
  // Masking off the top byte compares only the RGB part of each colour.
  EXPECT_EQ(dotColour(dotOff) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(dotColour(dotRed) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(dotColour(dotGreen) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(dotColour(dotYellow) & 0xFFFFFF, 0xE0C000u);
}

TEST(DotGridImage, PlacesEachCellAtItsDotTimesZoom) {
  DotGrid grid(3, 2);
  grid.set(2, 1, dotGreen);
  const QImage image = drawDotGrid(grid, 3);
  // Dot (2, 1) at zoom 3 covers pixels 6 to 8 across and 3 to 5 down in the 9 x 6 image.
  ASSERT_EQ(image.size(), QSize(9, 6));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 9; ++x) {
      const bool inCell = x >= 6 && y >= 3;
      const bool lit = inCell && isLitCellPixel(3, x - 6, y - 3);
      EXPECT_EQ(dotChar(image.pixel(x, y)), lit ? 'G' : '.') << x << "," << y;
    }
  }
}

TEST(DotGridImage, EmptyGridGivesNullImage) {
  // A zero width or height gives a null image, whatever the other side is.
  EXPECT_TRUE(drawDotGrid(DotGrid(0, 5), 2).isNull());
  EXPECT_TRUE(drawDotGrid(DotGrid(5, 0), 2).isNull());
}
