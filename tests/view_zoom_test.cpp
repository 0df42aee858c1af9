// Where a zoom leaves the view: the zoom that fits, and the scroll that keeps an anchor.
#include <gtest/gtest.h>

#include "materials/view_zoom.h"

namespace {

struct FitCase {
  const char* name;
  QSize sign, room;
  int zoom;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FittingZoom : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittingZoom, IsTheLargestThatFits) {
  const FitCase& c = GetParam();
  EXPECT_EQ(fittingZoom(c.sign, c.room), c.zoom);
}

INSTANTIATE_TEST_SUITE_P(
    View, FittingZoom,
    ::testing::Values(FitCase{"ExactFitAtThree", {128, 64}, {384, 192}, 3},
                      FitCase{"OnePixelShortOfThree", {128, 64}, {383, 400}, 2},
                      FitCase{"HeightDecides", {128, 64}, {1000, 130}, 2},
                      FitCase{"NeverAboveFive", {16, 8}, {2000, 2000}, 5},
                      FitCase{"NothingFitsGivesOne", {1024, 480}, {700, 400}, 1}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(KeptScroll, KeepsTheAnchorWhereItWasOnTheScreen) {
  // At zoom 2 the anchor (100, 40) shows at panel place (50, 30) + anchor - scroll (10, 0).
  const QPoint scroll = keptScroll({100, 40}, 2, 3, {10, 0}, {50, 30}, {0, 0});
  const QPoint before = QPoint(50, 30) + QPoint(100, 40) - QPoint(10, 0);
  const QPoint after = QPoint(0, 0) + QPoint(150, 60) - scroll;
  EXPECT_EQ(after, before);
}

}  // namespace
