// Sizes a project file may declare but no memory holds: every image the core
// allocates stays within the bound, and what would exceed it is refused with a
// message (pages) or cut (material images), never allocated.
#include <gtest/gtest.h>

#include "app/editor.h"
#include "link/download_fixed.h"
#include "materials/dot_cells.h"
#include "materials/image_bound.h"
#include "materials/material_image.h"
#include "materials/page_image.h"
#include "support/cli_process.h"
#include "support/download_fixture.h"
#include "support/loaded_editor.h"
#include "support/render_helpers.h"

using namespace render_test;

namespace {

TEST(ImageBound, SidesAndPixelsAreBothBounded) {
  // A side exactly at the bound, with as many rows as the pixel bound allows, still fits.
  EXPECT_TRUE(withinImageBound(kMaxImageSide, kMaxImagePixels / kMaxImageSide));
  EXPECT_TRUE(withinImageBound(8192, 8192));
  // 8192 x 8192 is 67108864 pixels, the total named in the refusal message below; one more row
  // goes over even though both sides stay under 16384.
  EXPECT_FALSE(withinImageBound(8192, 8193));
  EXPECT_FALSE(withinImageBound(kMaxImageSide + 1, 1));
  EXPECT_FALSE(withinImageBound(1, kMaxImageSide + 1));
  EXPECT_FALSE(withinImageBound(65535, 65535));
  // A negative side is refused.
  EXPECT_FALSE(withinImageBound(-1, 5));
}

TEST(ImageBound, PagesBeyondTheBoundAreNotAllocated) {
  EXPECT_TRUE(renderPage({}, 1, 65535, 65408, 1).isNull());
  // 4000 dots at zoom 5 give a 20000-pixel side, beyond the bound, so no image is made.
  EXPECT_TRUE(renderPage({}, 1, 4000, 4000, 5).isNull());
  EXPECT_TRUE(composeFixedPage({}, 65535, 65535, context(1)).isNull());
  // Within the bound the page image is the sign times the zoom: 128 x 64 at 5 gives 640 x 320.
  EXPECT_EQ(renderPage({}, 1, 128, 64, 5).size(), QSize(640, 320));
}

TEST(ImageBound, ADotGridTooLargeForTheBoundIsCut) {
  DotGrid wide(4000, 2);
  wide.set(0, 0, dotRed);
  const QImage image = drawDotGrid(wide, 5);
  // Every column that fits at five pixels a dot, all rows.
  EXPECT_EQ(image.size(), QSize(int(kMaxImageSide / 5) * 5, 10));
  // Pixel (1, 0) lies inside the dot at column 0, which was set red.
  EXPECT_EQ(dotChar(image.pixel(1, 0)), 'R');
}

TEST(ImageBound, AHugeTableAtZoomFiveStaysWithinTheBound) {
  Tobj m = material("20000000", "2048;2048", 2048, 2048, 5);
  renderMaterial(m, context(5));
  ASSERT_FALSE(m.image.isNull());
  EXPECT_TRUE(withinImageBound(m.image.width(), m.image.height()));
  // Every column, and as many rows as the bound leaves room for.
  EXPECT_EQ(m.image.width(), 2048 * 5);
  // Each dot row at zoom 5 costs 2048 x 5 x 5 pixels, so the row count is the pixel bound divided
  // by 2048 x 25, rounded down, then scaled by 5.
  EXPECT_EQ(m.image.height(), int(kMaxImagePixels / (2048 * 25)) * 5);
  EXPECT_EQ(dotChar(m.image.pixel(1, 0)), 'R');
}

struct HugeHeader {
  const char* name;
  const char* header;
  QStringList options;
  const char* size;  // the page image it would need
};

class RenderHugeSign : public ::testing::TestWithParam<HugeHeader> {};

TEST_P(RenderHugeSign, IsRefusedWithTheSizeAndTheBound) {
  ProjectFolder folder;
  ProjectFolder::writeLines(folder.prg("huge.prg"),
                            {GetParam().header, "1", "字符1", "0", "0", "32", "16", "A", "1100"});
  const CliResult r =
      runCli(QStringList{"render", folder.prg("huge.prg"), "-o", folder.program() + "p.png"} +
             GetParam().options);
  EXPECT_EQ(r.exitCode, 1);
  // The size in the message shows how the header was read: -128 and -64 give 65408 and 65472,
  // which is 65536 minus 128 and 65536 minus 64.
  EXPECT_TRUE(r.err.contains(GetParam().size)) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("images are limited to 16384 pixels a side and 67108864 pixels in all"))
      << r.err.toStdString();
  // A refused render writes no output file.
  EXPECT_FALSE(QFile::exists(folder.program() + "p.png"));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, RenderHugeSign,
    ::testing::Values(HugeHeader{"NegativeFields", "-1,-128,-64,-1,-2", {}, "65408 x 65472"},
                      HugeHeader{"NegativeFieldsFixed", "-1,-128,-64,-1,-2", {"--fixed"}, "65408 x 65472"},
                      HugeHeader{"LargestSignAtItsZoom", "5,65535,65535,1,9", {"--zoom", "5"}, "327675 x 327675"},
                      HugeHeader{"LargestSignFixed", "5,65535,65535,1,9", {"--fixed"}, "65535 x 65535"},
                      HugeHeader{"WithinSidesTooManyPixels", "1,9000,9000,0,1", {}, "9000 x 9000"}),
    [](const ::testing::TestParamInfo<HugeHeader>& info) { return std::string(info.param.name); });

TEST(ImageBoundEditor, LoadsTheLargestSignWithoutAPageImage) {
  ProjectFolder folder;
  ScriptedOperator op;
  Editor editor(op);
  loadProject(editor, folder,
              {"5,65535,65535,1,9", "1", "表格1", "0", "0", "300", "200", "", "2000", "1", "字符1",
               "0", "0", "32", "16", "AB", "1100"});
  // The panel keeps the full zoomed size even though no page image is made for it.
  EXPECT_EQ(editor.canvas.panelSize(), QSize(65535 * 5, 65535 * 5));
  ASSERT_EQ(editor.canvas.materials().size(), 2u);
  for (const auto& m : editor.canvas.materials())
    EXPECT_FALSE(drawnImage(*m).isNull());
  // Loading such a sign shows the operator no message.
  EXPECT_TRUE(op.messages().isEmpty());
}

class FixedDownloadBound : public DownloadTest {};

TEST_F(FixedDownloadBound, ASignBeyondTheBoundIsRefusedBeforeTheLinkOpens) {
  // A 20000-dot-wide sign is beyond the side bound whatever the zoom.
  project.signWidth = 20000;
  project.signHeight = 64;
  add("字符1", 1, 0, 0, 32, 16, "11000000", "A");
  script.answer = [](const QByteArray&, int) { return QByteArray(38, 'q'); };
  EXPECT_FALSE(downloadFixed(pic, project));
  EXPECT_EQ(messages(), QStringList{"显示屏太大，无法生成界面图像|出错提示"});
  // No open of the link and nothing sent: the refusal comes before any link traffic.
  EXPECT_EQ(script.opens, 0);
  EXPECT_TRUE(script.sent.isEmpty());
}

}  // namespace
