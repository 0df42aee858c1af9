/*
 * Checks the steps that turn rendered materials into page images and bytes. packBlock packs pixels
 * into two bit planes, renderPage draws one page's materials in their boxes at zoom, and
 * composeFixedPage paints page 1's fixed materials at one pixel per dot. The placed helper builds
 * a material with its page, position and placement box. Each test renders its materials before
 * composing and compares pixel rows as colour letters.
 */
#include <gtest/gtest.h>

#include "materials/page_image.h"
#include "support/render_helpers.h"

using namespace render_test;

namespace {

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kYellow = qRgb(224, 192, 0),
           kBlack = qRgb(0, 0, 0);

Tobj placed(const char* name, int page, int x, int y, int w, int h, const char* code,
            const QString& content, int zoom = 1) {
  Tobj m = material(code, content, w, h, zoom);
  m.name = gbk::encode(QString::fromUtf8(name));
  m.page = page;
  m.x = x;
  m.y = y;
  m.box = placementBox(x, y, w, h, zoom);
  return m;
}

}  // namespace

// With the first pixel as the high bit, plane 1's 01010101 gives 0x55 and plane 2's 11001100 gives
// 0xCC. Asking for one plane returns only the first byte.
TEST(PackBlock, FourDotColoursGiveTheirPlaneBits) {
  QImage page(8, 1, QImage::Format_RGB32);
  const QRgb pixels[8] = {kRed, kBlack, kYellow, kGreen, kRed, kBlack, kYellow, kGreen};
  for (int x = 0; x < 8; ++x) page.setPixel(x, 0, pixels[x]);
  // Plane 1: red 0, black 1, yellow 0, green 1.  Plane 2: red 1, black 1, yellow 0, green 0.
  EXPECT_EQ(packBlock(page, 0, 1, 1, 2), QByteArray("\x55\xCC", 2));
  EXPECT_EQ(packBlock(page, 0, 1, 1, 1), QByteArray("\x55", 1));
}

// A channel counts as lit from 128, so (127, 127, 0) packs like black and (128, 128, 0) like
// yellow. A blue of only 1 already clears the plane-2 bit. The bits come to 0xBE and 0x9E.
TEST(PackBlock, ThresholdsAndBlueLightPlaneTwo) {
  QImage page(8, 1, QImage::Format_RGB32);
  const QRgb pixels[8] = {qRgb(127, 127, 0), qRgb(128, 128, 0), qRgb(0, 0, 1), qRgb(0, 0, 0),
                          qRgb(0, 0, 0),     qRgb(0, 0, 0),     qRgb(0, 0, 0), qRgb(255, 255, 255)};
  for (int x = 0; x < 8; ++x) page.setPixel(x, 0, pixels[x]);
  // Plane 1 bits: 1 0 1 1 1 1 1 0; plane 2 bits: 1 0 0 1 1 1 1 0.
  EXPECT_EQ(packBlock(page, 0, 1, 1, 2), QByteArray("\xBE\x9E", 2));
}

TEST(PackBlock, RowsThenByteColumnsOfTheBlockInterleavedPerColumn) {
  QImage page(24, 2, QImage::Format_RGB32);
  page.fill(kBlack);
  page.setPixel(8, 0, kRed);      // byte column 1, row 0, first pixel
  page.setPixel(23, 1, kGreen);   // byte column 2, row 1, last pixel
  // The block starts at byte column 1 and covers two rows, two byte columns and two planes. Each
  // row gives column 1's two plane bytes, then column 2's. The red pixel clears plane 1's top bit
  // (0x7F), and the green pixel clears plane 2's last bit (0xFE).
  const QByteArray block = packBlock(page, 1, 2, 2, 2);
  EXPECT_EQ(block, QByteArray("\x7F\xFF\xFF\xFF"
                              "\xFF\xFF\xFF\xFE", 8));
  // Past the page's right edge counts as black.
  EXPECT_EQ(packBlock(page, 3, 1, 1, 1), QByteArray("\xFF", 1));
}

TEST(RenderPage, DrawsThePageMaterialsInTheirBoxesAtZoom) {
  Tobj table = placed("表格1", 1, 1, 1, 3, 2, "2010", QStringLiteral("3;2"), 2);
  Tobj wide = placed("表格2", 1, 0, 0, 2, 1, "2110", QStringLiteral("5;1"), 2);
  Tobj other = placed("表格3", 2, 0, 0, 4, 4, "2210", QStringLiteral("4;4"), 2);
  for (Tobj* m : {&table, &wide, &other}) renderMaterial(*m, context(2));

  // Page 1 of a 4 x 3 sign at zoom 2 is 8 x 6 pixels, and 表格3, on page 2, is not drawn.
  const QImage page = renderPage({&table, &wide, &other}, 1, 4, 3, 2);
  ASSERT_EQ(page.size(), QSize(8, 6));
  // The second table is cut to its box (5 x 3 pixels), whose black covers the first.
  EXPECT_EQ(dotRows(page), (std::vector<std::string>{
                               "GGGGG...",
                               "G.G.G...",
                               ".....RRR",
                               "..R.R.R.",
                               "..RRRRRR",
                               "..R.R.R.",
                           }));
}

TEST(ComposeFixedPage, PaintsFixedMaterialsOfPageOneAtZoomOne) {
  Tobj back = placed("表格1", 1, 0, 0, 8, 4, "2010", QStringLiteral("8;4"), 3);
  Tobj front = placed("表格2", 1, 2, 1, 3, 3, "2110", QStringLiteral("9;9"), 3);
  Tobj variable = placed("动态边框1", 1, 0, 0, 8, 4, "92200000", QString(), 3);
  Tobj time = placed("时间1", 1, 0, 0, 8, 4, "41010000", QStringLiteral("12"), 3);
  Tobj otherPage = placed("表格3", 2, 0, 0, 8, 4, "2210", QStringLiteral("8;4"), 3);
  Tobj eightBytes = placed("表格1000", 1, 6, 2, 2, 2, "2210", QStringLiteral("2;2"), 3);
  std::vector<Tobj*> all{&back, &front, &variable, &time, &otherPage, &eightBytes};
  for (Tobj* m : all) renderMaterial(*m, context(3));
  const QImage frontImage = front.image;
  const QByteArray borderContent = variable.content;

  const std::vector<const Tobj*> order(all.begin(), all.end());
  // The materials were rendered at zoom 3, but the page is one pixel per dot. The border, the time
  // and the page-2 table do not appear. 表格1000, whose GBK name is eight bytes long, is still drawn
  // in yellow at (6, 2).
  const QImage page = composeFixedPage(order, 10, 5, context(3));
  ASSERT_EQ(page.size(), QSize(10, 5));
  // The front table's black rectangle covers the back table's lines inside it.
  EXPECT_EQ(dotRows(page), (std::vector<std::string>{
                               "RRRRRRRR..",
                               "R.GGG..R..",
                               "R.G...YY..",
                               "RRG..RYY..",
                               "..........",
                           }));
  // Composing must leave each material's own image and content as they were.
  EXPECT_EQ(front.image, frontImage);
  EXPECT_EQ(variable.content, borderContent);
}

TEST(ComposeFixedPage, UnreadablePictureLeavesItsRectangleBlack) {
  Tobj table = placed("表格1", 1, 0, 0, 4, 3, "2010", QStringLiteral("4;3"));
  Tobj picture = placed("图片1", 1, 1, 0, 2, 2, "30000000", QStringLiteral("missing.bmp"));
  renderMaterial(table, context(1));
  picture.image = table.image;  // whatever the canvas shows must not leak into the download
  // The picture folder does not exist, so the picture's 2 x 2 rectangle at X 1 stays black over
  // the table's lines.
  const QImage page = composeFixedPage({&table, &picture}, 4, 3, context(1, 1, QStringLiteral("/nonexistent/")));
  EXPECT_EQ(dotRows(page), (std::vector<std::string>{"R..R", "R..R", "RRRR"}));
}

TEST(ComposeFixedPage, PicturesComeFromThePictureFolder) {
  Tobj picture = placed("图片1", 1, 1, 1, 2, 1, "30000000", QStringLiteral("red_green.bmp"));
  const QImage page =
      composeFixedPage({&picture}, 4, 2, context(5, 1, QStringLiteral(LEDSIGN_TEST_DATA "/render/")));
  EXPECT_EQ(dotRows(page), (std::vector<std::string>{"....", ".RG."}));
}
