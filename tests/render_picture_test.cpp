/*
 * Tests of the picture material and the two helpers it rests on. readBitmap loads a BMP from the
 * context's folder, and stretchAnd resizes it to the material's size: pixels repeat when
 * enlarging, and the pixels a shrink drops are ANDed together. renderMaterial then maps each dot
 * to one of the sign's colours and draws it as a zoom-sized cell. Unreadable files leave the
 * material's image as it was, while a zero size gives a null image. The long-picture cases write
 * their own striped BMP into a temporary folder and check where each stripe lands after the
 * stretch and the kMaxImageDots limit.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "materials/bitmap_file.h"
#include "materials/bitmap_stretch.h"
#include "support/render_helpers.h"

using namespace render_test;

namespace {

const QString kPictures = QStringLiteral(LEDSIGN_TEST_DATA "/render/");

// Builds a picture material whose content is the file name, resolved against the folder given to
// context().
Tobj picture(const char* file, int width, int height, int zoom = 1) {
  return material("30000000", QString::fromUtf8(file), width, height, zoom);
}

// Makes a one-row RGB32 image from the listed pixels, left to right, so that stretchAnd can be fed
// exact values.
QImage row(std::initializer_list<QRgb> pixels) {
  QImage image(int(pixels.size()), 1, QImage::Format_RGB32);
  int x = 0;
  for (QRgb p : pixels) image.setPixel(x++, 0, p);
  return image;
}

}  // namespace

TEST(PictureMethod, ThresholdTableGivesTheDots) {
  Tobj m = picture("thresholds.bmp", 12, 1);
  // Colour type 1 gives four colours, so the expected string holds one dot per picture pixel, in
  // the order the comment below lists them.
  renderMaterial(m, context(1, 1, kPictures));
  // off, red, green, yellow, then blue, red+blue, green+blue, white; then
  // (99,99,99) (99,98,0) (0,0,255) (255,0,255).
  EXPECT_EQ(dotRows(m.image), std::vector<std::string>{".RGYGYG..RGY"});
}

TEST(PictureMethod, SingleColourProjectLightsEveryColourRed) {
  Tobj m = picture("thresholds.bmp", 12, 1);
  // With colour type 0 every lit dot turns red, but the dots that were off (positions 0, 7 and 8)
  // stay off.
  renderMaterial(m, context(1, 0, kPictures));
  EXPECT_EQ(dotRows(m.image), std::vector<std::string>{".RRRRRR..RRR"});
}

TEST(PictureMethod, ShrinkingAndsTheDroppedPixels) {
  // Red AND green is black: off, where sampling or averaging would light it.
  Tobj m = picture("red_green.bmp", 1, 1);
  // red_green.bmp is two pixels wide, and the test at 76 draws it at 2x1 as "RG", so this 1x1
  // result comes from ANDing the two.
  renderMaterial(m, context(1, 1, kPictures));
  EXPECT_EQ(dotRows(m.image), std::vector<std::string>{"."});
}

TEST(PictureMethod, EnlargingRepeatsPixelsAndZoomMakesCells) {
  // quad.bmp is 2x2, so a 4x4 material repeats each picture pixel into 2x2 dots, and zoom 2 turns
  // each dot into 2x2 image pixels, giving 8x8.
  Tobj m = picture("quad.bmp", 4, 4, 2);
  renderMaterial(m, context(2, 1, kPictures));
  ASSERT_EQ(m.image.size(), QSize(8, 8));
  // Zoom-2 cells are 11/10: read the top-left pixel of each.
  std::vector<std::string> dots;
  for (int y = 0; y < 4; ++y) {
    std::string line;
    for (int x = 0; x < 4; ++x) line += dotChar(m.image.pixel(x * 2, y * 2));
    dots.push_back(line);
  }
  EXPECT_EQ(dots, (std::vector<std::string>{"RRGG", "RRGG", "YY..", "YY.."}));
  // Pixel (1,1) is the bottom-right of the top-left cell, which stays off even though the cell's
  // dot is red.
  EXPECT_EQ(dotChar(m.image.pixel(1, 1)), '.');
}

TEST(PictureMethod, UnreadableFilesLeaveTheImage) {
  // Covers an empty name, a missing file, a truncated and a garbage bitmap, an oversized header, a
  // file that is not a bitmap, and "." for the folder itself.
  for (const char* file : {"", "missing.bmp", "truncated.bmp", "garbage.bmp", "huge_header.bmp",
                           "make_fixtures.py", "."}) {
    Tobj m = picture(file, 8, 8);
    m.image = sentinelImage();
    renderMaterial(m, context(1, 1, kPictures));
    // Comparing with the sentinel shows that a failed read leaves the previous image untouched
    // rather than clearing it.
    EXPECT_EQ(m.image, sentinelImage()) << file;
  }
}

TEST(PictureMethod, FolderWithoutTrailingSeparatorStillFindsTheFile) {
  Tobj m = picture("red_green.bmp", 2, 1);
  // The folder has no trailing slash here, so the file is only found if the folder and the name
  // are joined with a separator.
  renderMaterial(m, context(1, 1, QStringLiteral(LEDSIGN_TEST_DATA "/render")));
  EXPECT_EQ(dotRows(m.image), std::vector<std::string>{"RG"});
}

TEST(PictureMethod, ZeroSizeGivesAnEmptyImage) {
  Tobj m = picture("quad.bmp", 0, 4);
  m.image = sentinelImage();
  renderMaterial(m, context(1, 1, kPictures));
  // A null image, not the sentinel: a zero size replaces the image, unlike an unreadable file.
  EXPECT_TRUE(m.image.isNull());
}

// Pictures longer than any sign: the stretch is onto the material's own size,
// and of that only the first kMaxImageDots dots are drawn.

struct StripeCase {
  const char* name;
  int pictureLength;   // dots along the striped axis
  int stripe;          // dots per stripe: red, green, red, ...
  int materialLength;  // the material's size along that axis
  bool wide;           // stripes across (columns) rather than down (rows)
};

class LongPicture : public ::testing::TestWithParam<StripeCase> {};

TEST_P(LongPicture, KeepsItsStripesWhereTheMaterialPutsThem) {
  const StripeCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The picture is one dot thick, so only the striped axis is stretched.
  QImage stripes(c.wide ? c.pictureLength : 1, c.wide ? 1 : c.pictureLength, QImage::Format_RGB32);
  for (int i = 0; i < c.pictureLength; ++i) {
    // Even stripe numbers are red and odd ones green; with stripe 10, dots 0-9 are red and dots
    // 10-19 green.
    const QRgb colour = (i / c.stripe) % 2 == 0 ? qRgb(255, 0, 0) : qRgb(0, 255, 0);
    stripes.setPixel(c.wide ? i : 0, c.wide ? 0 : i, colour);
  }
  // The BMP is saved into the temporary folder, which then becomes the context folder for the
  // render.
  ASSERT_TRUE(stripes.save(dir.filePath("stripes.bmp"), "BMP"));

  Tobj m = picture("stripes.bmp", c.wide ? c.materialLength : 1, c.wide ? 1 : c.materialLength);
  renderMaterial(m, context(1, 1, dir.path()));
  // The image is cut at kMaxImageDots even when the material is longer.
  const int drawn = std::min(c.materialLength, kMaxImageDots);
  ASSERT_EQ(m.image.size(), c.wide ? QSize(drawn, 1) : QSize(1, drawn));
  std::string expected, got;
  for (int i = 0; i < drawn; ++i) {
    // Enlarging repeats picture dot i * picture / material.
    const long long source = static_cast<long long>(i) * c.pictureLength / c.materialLength;
    expected += (source / c.stripe) % 2 == 0 ? 'R' : 'G';
    got += dotChar(m.image.pixel(c.wide ? i : 0, c.wide ? 0 : i));
  }
  EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(
    PictureMethod, LongPicture,
    ::testing::Values(StripeCase{"TallAtItsOwnSize", 3000, 10, 3000, false},
                      StripeCase{"TallDoubled", 3000, 7, 6000, false},
                      StripeCase{"TwoDotsOntoATallMaterial", 2, 1, 4000, false},
                      StripeCase{"WideAtItsOwnSize", 2500, 3, 2500, true},
                      StripeCase{"ShortWithinTheLimit", 100, 10, 300, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapFile, ReadsExactPixelsAndRefusesBrokenFiles) {
  const QImage quad = readBitmap(kPictures + "quad.bmp");
  ASSERT_EQ(quad.size(), QSize(2, 2));
  // The alpha byte is masked off, so only the RGB value read from the file is compared.
  EXPECT_EQ(quad.pixel(0, 1) & 0xFFFFFF, 0xE0C000u);
  EXPECT_TRUE(readBitmap(kPictures + "truncated.bmp").isNull());
  EXPECT_TRUE(readBitmap(kPictures + "garbage.bmp").isNull());
  EXPECT_TRUE(readBitmap(kPictures + "huge_header.bmp").isNull());
  EXPECT_TRUE(readBitmap(kPictures + "nothing-here.bmp").isNull());
}

TEST(StretchAnd, CombinesRunsByAndAlongEachAxis) {
  // Four pixels shrunk to two: pixels 0 and 1 AND to 0xF00F0F & 0x3C3CFF = 0x300C0F, and pixels 2
  // and 3 to 0x818181 & 0xFF00F0 = 0x810080.
  const QImage four = row({0xFFF00F0F, 0xFF3C3CFF, 0xFF818181, 0xFFFF00F0});
  const QImage two = stretchAnd(four, 2, 1);
  ASSERT_EQ(two.size(), QSize(2, 1));
  EXPECT_EQ(two.pixel(0, 0), 0xFF300C0Fu);
  EXPECT_EQ(two.pixel(1, 0), 0xFF810080u);

  QImage square(2, 2, QImage::Format_RGB32);
  square.setPixel(0, 0, 0xFFFFFFFE);
  square.setPixel(1, 0, 0xFFFFFFFD);
  square.setPixel(0, 1, 0xFF7FFFFF);
  square.setPixel(1, 1, 0xFFFFBFFF);
  // Shrinking on both axes ANDs all four: 0xFFFFFE & 0xFFFFFD & 0x7FFFFF & 0xFFBFFF = 0x7FBFFC.
  EXPECT_EQ(stretchAnd(square, 1, 1).pixel(0, 0), 0xFF7FBFFCu);

  // Wider but shorter: columns repeat, rows are ANDed.
  QImage column(1, 2, QImage::Format_RGB32);
  column.setPixel(0, 0, 0xFFF0F0F0);
  column.setPixel(0, 1, 0xFF3C3C3C);
  const QImage wide = stretchAnd(column, 3, 1);
  ASSERT_EQ(wide.size(), QSize(3, 1));
  // 0xF0F0F0 & 0x3C3C3C = 0x303030, repeated into all three columns.
  for (int x = 0; x < 3; ++x) EXPECT_EQ(wide.pixel(x, 0), 0xFF303030u);
}

TEST(StretchAnd, APartIsThatPartOfTheWholeStretch) {
  QImage picture(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) picture.setPixel(x, y, 0xFF000000u | (0x9E3779B9u * (y * 7 + x + 1) >> 8));
  // Shrinking and enlarging on either axis, parts at the corners and inside,
  // and a part that reaches past the target.
  for (const QSize target : {QSize(3, 2), QSize(11, 13), QSize(4, 9), QSize(7, 5)}) {
    const QImage whole = stretchAnd(picture, target.width(), target.height());
    for (const QRect part : {QRect(0, 0, 2, 1), QRect(1, 1, 2, 1), QRect(2, 1, 5, 20),
                             QRect(0, 0, target.width(), target.height())}) {
      // Clipping to the target makes the expected copy match a part that reaches past its edge,
      // such as the 20-row one.
      const QRect inside = part.intersected(QRect(QPoint(0, 0), target));
      EXPECT_EQ(stretchAnd(picture, target.width(), target.height(), part), whole.copy(inside))
          << target.width() << "x" << target.height() << " part at " << part.x() << "," << part.y();
    }
  }
  // A part wholly outside the 3x2 target gives a null image.
  EXPECT_TRUE(stretchAnd(picture, 3, 2, QRect(5, 5, 2, 2)).isNull());
}

TEST(StretchAnd, EnlargingRepeatsEachPixelEvenly) {
  const QImage two = row({0xFF112233, 0xFF445566});
  const QImage six = stretchAnd(two, 6, 1);
  // Two pixels onto six: each is repeated three times, with no uneven split.
  for (int x = 0; x < 6; ++x) EXPECT_EQ(six.pixel(x, 0), x < 3 ? 0xFF112233u : 0xFF445566u);
  EXPECT_TRUE(stretchAnd(two, 0, 1).isNull());
  EXPECT_TRUE(stretchAnd(QImage(), 2, 2).isNull());
}
