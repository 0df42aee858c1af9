// ledsign-cli run as a process, as automation uses it.
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/gbk.h"
#include "support/cli_process.h"
#include "support/project_folder.h"

namespace {

// Shared by the info and render tests. The info test shows it loads as zoom 2, a 96 x 32 sign and
// three pages, and the render tests rely on that for their image sizes and for there being no
// fourth page.
const QString kInfoFixture = QStringLiteral(LEDSIGN_TEST_DATA "/project/info.prg");

// The prefix check on the raw text pins the key order, which the parsed QJsonObject cannot show
// because it keeps its keys sorted.
TEST(CliInfo, PrintsTheProjectAsTheEditorLoadsIt) {
  const CliResult r = runCli({"info", kInfoFixture});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // Keys in the documented order.
  EXPECT_TRUE(r.out.startsWith(R"({"zoom":2,"width":96,"height":32,"colourType":1,"pageCount":3,"materials":[)"))
      << r.out.toStdString();
  const QJsonObject project = QJsonDocument::fromJson(r.out).object();
  const QJsonArray materials = project["materials"].toArray();
  ASSERT_EQ(materials.size(), 3);  // the incomplete last block is ignored
  // Stacking order after the load: the table at the back, the text, then the variable.
  const QJsonObject table = materials[0].toObject();
  EXPECT_EQ(table["name"].toString(), QString("表格1"));
  EXPECT_EQ(table["page"].toInt(), 3);
  EXPECT_EQ(table["lock"].toInt(), 2);
  const QJsonObject text = materials[1].toObject();
  EXPECT_EQ(text["name"].toString(), QString("字符1"));
  EXPECT_EQ(text["page"].toInt(), 3);
  EXPECT_EQ(text["lock"].toInt(), 1);
  EXPECT_EQ(text["x"].toInt(), 8);
  EXPECT_EQ(text["y"].toInt(), 4);
  EXPECT_EQ(text["width"].toInt(), 40);
  EXPECT_EQ(text["height"].toInt(), 12);
  // The quotes inside the content must be escaped in the printed JSON, or fromJson would not
  // return them unchanged.
  EXPECT_EQ(text["content"].toString(), QString("温度\"高\""));
  EXPECT_EQ(text["code"].toString(), QString("11010000"));
  const QJsonObject variable = materials[2].toObject();
  EXPECT_EQ(variable["name"].toString(), QString("数值变量1"));
  EXPECT_EQ(variable["content"].toString(), QString("-12.5"));
  EXPECT_EQ(variable["code"].toString(), QString("7101<006400000000"));
}

TEST(CliInfo, TextsOfTheCodeAreGbkAndBadBytesStayVisible) {
  ProjectFolder folder;
  // A label variable whose code carries the label text 运行 and a stray 0xFF,
  // and whose content ends in the lead byte of a cut character.
  const QByteArray code = "8101" + gbk::encode(QStringLiteral("运行")) + "\xFF" + "05";
  // left(3) keeps the two bytes of 温 and only the first byte of 度, so the content ends inside a
  // character.
  const QByteArray content = gbk::encode(QStringLiteral("温度")).left(3);
  ProjectFolder::write(folder.prg("labels.prg"),
                       "1,128,64,0,1\r\n1\r\n" + gbk::encode(QStringLiteral("标签变量1")) +
                           "\r\n0\r\n0\r\n48\r\n16\r\n" + content + "\r\n" + code + "\r\n");
  const CliResult r = runCli({"info", folder.prg("labels.prg")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonObject label =
      QJsonDocument::fromJson(r.out).object()["materials"].toArray()[0].toObject();
  // Whole GBK characters come out decoded. A byte that forms no whole character is printed as a
  // literal backslash, x and two upper-case hex digits. The printed code also has four 0
  // characters past those written in the file.
  EXPECT_EQ(label["name"].toString(), QString("标签变量1"));
  EXPECT_EQ(label["code"].toString(), QString("8101运行\\xFF050000"));
  EXPECT_EQ(label["content"].toString(), QString("温\\xB6"));
}

TEST(CliInfo, MissingFileAndBadArgumentsFailWithAMessage) {
  // Exit status 1 marks a project file that cannot be read and 2 a wrong command line. Every case
  // must write to error output and nothing to standard output.
  const struct { QStringList args; int code; } cases[] = {
      {{"info", "/no/such/project.prg"}, 1},
      {{"info"}, 2},
      {{"info", "a.prg", "b.prg"}, 2},
      {{"no-such-command"}, 2},
      {{}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliResult r = runCli(c.args);
    EXPECT_EQ(r.exitCode, c.code);
    EXPECT_FALSE(r.err.isEmpty());
    EXPECT_TRUE(r.out.isEmpty());
  }
}

TEST(CliRender, WritesThePageAtTheZoomAndTheFixedImage) {
  ProjectFolder folder;
  const QString out = folder.program() + "page.png";
  CliResult r = runCli({"render", kInfoFixture, "--page", "3", "--zoom", "4", "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QImage page(out);
  // With --zoom 4 the 96 x 32 sign becomes a 384 x 128 image.
  EXPECT_EQ(page.size(), QSize(96 * 4, 32 * 4));
  // The table's outline is lit (yellow) at the page's top-left corner; page 3 holds it.
  EXPECT_NE(page.pixelColor(0, 0), QColor(Qt::black));

  // --fixed ignores the project's zoom of 2 and writes one image pixel per sign pixel, 96 x 32.
  r = runCli({"render", kInfoFixture, "--fixed", "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QImage fixed(out);
  EXPECT_EQ(fixed.size(), QSize(96, 32));
  // Only display page 1 is downloaded, and it holds no fixed material here.
  for (int y = 0; y < fixed.height(); ++y)
    for (int x = 0; x < fixed.width(); ++x) ASSERT_EQ(fixed.pixel(x, y), qRgb(0, 0, 0));

  // Refused as usage errors: a zoom of 6, --all together with --page or --fixed, and a missing -o
  // path.
  EXPECT_EQ(runCli({"render", kInfoFixture, "--zoom", "6", "-o", out}).exitCode, 2);
  EXPECT_EQ(runCli({"render", kInfoFixture, "--all", "--page", "2", "-o", out}).exitCode, 2);
  EXPECT_EQ(runCli({"render", kInfoFixture, "--all", "--fixed", "-o", out}).exitCode, 2);
  EXPECT_EQ(runCli({"render", kInfoFixture}).exitCode, 2);
}

TEST(CliRender, AllWritesEveryPageAsRenderingItAloneDoes) {
  ProjectFolder folder;
  // With --all the -o value is a prefix: page n goes to the prefix followed by n and .png, here
  // page1.png to page3.png, and nothing past the last page.
  const QString prefix = folder.program() + "page";
  const CliResult r = runCli({"render", kInfoFixture, "--all", "--zoom", "3", "-o", prefix});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  for (int page = 1; page <= 3; ++page) {
    // one.png is overwritten on each pass, so each all-pages image is compared with a fresh
    // single-page render at the same zoom 3.
    const QString one = folder.program() + "one.png";
    ASSERT_EQ(runCli({"render", kInfoFixture, "--page", QString::number(page), "--zoom", "3", "-o", one}).exitCode, 0);
    const QImage all(prefix + QString::number(page) + ".png");
    EXPECT_EQ(all.size(), QSize(96 * 3, 32 * 3)) << page;
    EXPECT_EQ(all, QImage(one)) << page;
  }
  EXPECT_FALSE(QFile::exists(prefix + "4.png"));
}

TEST(CliFaceSheet, DrawsEveryFaceAtTheGivenSizesInTheColour) {
  ProjectFolder folder;
  const QString out = folder.program() + "faces.png";
  const CliResult r = runCli(
      {"specimen", "--text", "国A", "--colour", "green", "--zoom", "2", "--sizes", "12,16", "-o", out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QImage sheet = QImage(out).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(sheet.isNull());
  // The sign's pixels are black or lit green; the sheet and its labels are neither.
  auto isSign = [&](int x, int y) {
    const QRgb pixel = sheet.pixel(x, y) & 0x00FFFFFFu;
    return pixel == 0 || pixel == 0x00FF00u;
  };
  // left starts at the sheet width and shrinks to the smallest x holding a sign pixel on any row.
  // Bounding the inner loop by left skips columns that cannot lower it.
  int left = sheet.width();
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < left; ++x)
      if (isSign(x, y)) left = x;
  ASSERT_LT(left, sheet.width());
  // Down the column where the text images start: one image per face and size, in size order,
  // each "国A" (one full-width and one half-width box) at zoom 2.
  std::vector<QSize> images;
  for (int y = 0; y < sheet.height(); ++y) {
    // Only the top row of each image starts a measurement, since a sign pixel with a sign pixel
    // above it belongs to an image already measured. The width runs right along that row and the
    // height down the left column.
    if (!isSign(left, y) || (y > 0 && isSign(left, y - 1))) continue;
    int width = 0, height = 0;
    while (left + width < sheet.width() && isSign(left + width, y)) ++width;
    while (y + height < sheet.height() && isSign(left, y + height)) ++height;
    images.push_back(QSize(width, height));
  }
  // At size 12, 国 takes a 12-wide box and A a 6-wide one, giving 18 x 12, which zoom 2 doubles to
  // 36 x 24. Size 16 gives 24 x 16 and then 48 x 32. Five images of each size means the sheet must
  // hold five faces.
  std::vector<QSize> expected(5, QSize(18 * 2, 12 * 2));
  expected.insert(expected.end(), 5, QSize(24 * 2, 16 * 2));
  EXPECT_EQ(images, expected);
  int green = 0;
  for (int y = 0; y < sheet.height(); ++y) {
    for (int x = 0; x < sheet.width(); ++x) {
      const QRgb pixel = sheet.pixel(x, y) & 0x00FFFFFFu;
      // With --colour green, no pixel of the sheet may be pure red, and some lit green must
      // appear.
      ASSERT_NE(pixel, 0xFF0000u);
      green += pixel == 0x00FF00u;
    }
  }
  EXPECT_GT(green, 0);
}

TEST(CliFaceSheet, RefusesBadOptions) {
  ProjectFolder folder;
  const QString out = folder.program() + "faces.png";
  // Each must be refused with exit status 2: no -o path, a zoom of 6, the colour blue, a size list
  // holding 13, --text with no value, and a stray positional argument.
  const QStringList bad[] = {{"specimen"},
                             {"specimen", "--zoom", "6", "-o", out},
                             {"specimen", "--colour", "blue", "-o", out},
                             {"specimen", "--sizes", "12,13", "-o", out},
                             {"specimen", "--text"},
                             {"specimen", "stray", "-o", out}};
  for (const QStringList& args : bad) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const CliResult r = runCli(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(r.err.isEmpty());
  }
  // No refused run may leave faces.png behind.
  EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
