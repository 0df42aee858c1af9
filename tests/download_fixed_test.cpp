// "下载固定界面" against a scripted display board and a fake clock.
#include <QtEndian>

#include "support/case_names.h"
#include "support/download_fixture.h"
#include "support/scripted_board.h"
#include "link/download_fixed.h"
#include "materials/page_image.h"

namespace {

const QString kError = QStringLiteral("出错提示");
const QString kCard = QStringLiteral("与控制卡通信出错");
const QByteArray kMode = "1000000000#01#10;";

// Four little-endian bytes of a length field as the frames carry them.
QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

// The area records of a project list frame: id, type and geometry digits.
QStringList areasOf(const QByteArray& list) {
  QStringList out;
  // Records are 39 bytes each, starting at offset 39 and stopping before the two closing bytes: a
  // 9-character id, a 1-character type, 12 geometry digits and the 17-character mode, which every
  // record must repeat.
  for (int at = 39; at + 39 <= list.size() - 2; at += 39) {
    EXPECT_EQ(list.mid(at + 22, 17), kMode);
    out << QString::fromLatin1(list.mid(at, 9) + " " + list.mid(at + 9, 1) + " " + list.mid(at + 10, 12));
  }
  return out;
}

// The image block frames among the frames sent: id and data length.
QStringList blocksOf(const QList<QByteArray>& sent) {
  QStringList out;
  for (const QByteArray& f : sent)
    if (f.mid(8, 5) == QByteArray::fromHex("310000F705") && f[50] == '8')
      out << QString::fromLatin1(f.mid(17, 9)) + " " + QString::number(f.size() - 79);
  return out;
}

class FixedDownload : public DownloadTest {
 protected:
  // Downloads through the scripted board; page() rebuilds the single page image the download
  // should send, with the project's colour type.
  bool run() { return downloadFixed(pic, project); }
  QImage page() const {
    RenderContext ctx;
    ctx.colourType = project.colourType;
    return composeFixedPage(project.materials, project.signWidth, project.signHeight, ctx);
  }
};

TEST_F(FixedDownload, SingleColour128x64SendsOneBlockWithItsExactFrames) {
  add("表格1", 1, 8, 4, 30, 20, "2010", "3;2");
  add("表格2", 1, 20, 10, 40, 30, "2110", "4;3");
  script.answer = board();
  ASSERT_TRUE(run());

  ASSERT_EQ(script.sent.size(), 4);
  EXPECT_EQ(script.sent[0], QByteArray::fromHex("F7C5B498FFFF"));
  EXPECT_EQ(script.sent[1], QByteArray::fromHex("FE5C4B8913000000F20000B2F500000000FFFF"));
  const QByteArray list = QByteArray::fromHex("FE5C4B89" "50000000" "2200007691" "3D000000") + "162231722" +
                          ",00:00-24:00." + "999900100" + "8" + "000032016064" + kMode + "\xFF\xFF";
  EXPECT_EQ(script.sent[2], list);

  // 16 byte columns of 64 dots in one plane give the 1024 data bytes of the only block.
  const QByteArray data = packBlock(page(), 0, 16, 64, 1);
  ASSERT_EQ(data.size(), 1024);
  EXPECT_NE(data, QByteArray(1024, '\xFF'));  // the tables are in it
  // The frame length 1103 is the 1024 data bytes plus 79 bytes around them.
  const QByteArray block = QByteArray::fromHex("FE5C4B89") + le32(1103) +
                           QByteArray::fromHex("310000F705") + le32(1084) + "999900100" +
                           QByteArray::fromHex("2C0908FF") + "010101991231" +
                           QByteArray::fromHex("0E00000055AA0000") + "811111" +
                           QByteArray::fromHex("01000000") + le32(1034) + data +
                           QByteArray::fromHex("FF0001000100010001BD") + "-1," + "\xFF\xFF";
  EXPECT_EQ(script.sent[3], block);

  // Each progress entry is the text and percent joined by "|"; the run ends with a last entry of
  // 0.
  EXPECT_EQ(progress(), (QStringList{"正在连接控制卡|5", "正在连接控制卡|10", "正在下载界面1|15",
                                     "正在下载界面2|75", "正在下载界面2|80", "正在下载界面2|90",
                                     "正在下载界面2|100", "正在下载界面2|0"}));
  EXPECT_TRUE(messages().isEmpty());
  EXPECT_EQ(script.opens, 1);
  EXPECT_EQ(script.closes, 1);
  // 500 after the preamble, 1000 after the project list, 500 before each of
  // the three replies, 200 at the end.
  EXPECT_EQ(clock.sleptMs, 500 + 500 + 1000 + 500 + 500 + 200);
}

// One sign size with the expected area records, block ids with data lengths, and progress
// percents.
struct Layout {
  const char* name;
  int width, height, colourType;
  QStringList areas, blocks, percents;
};

class FixedLayouts : public FixedDownload, public ::testing::WithParamInterface<Layout> {};

TEST_P(FixedLayouts, CutThePageIntoBlocks) {
  const Layout& c = GetParam();
  project.signWidth = c.width;
  project.signHeight = c.height;
  project.colourType = c.colourType;
  // A single material covering the whole sign, so every block carries part of it.
  add("表格1", 1, 0, 0, c.width, c.height, "2210", "3;2");
  script.answer = board();
  ASSERT_TRUE(run());
  EXPECT_EQ(areasOf(script.sent[2]), c.areas);
  EXPECT_EQ(blocksOf(script.sent), c.blocks);
  QStringList percents;
  for (const QString& p : progress()) percents << p.section('|', 1);
  EXPECT_EQ(percents, c.percents);
  // Every block carries exactly its byte columns of the one page image.
  const int planes = c.colourType == 1 ? 2 : 1;
  // A block holds at most 8192 dots per colour plane, cut into whole byte columns: height 64 gives
  // 128 dot columns, 16 byte columns; height 480 gives 17 dot columns, kept down to 2 byte
  // columns.
  const int columns = (8192 / c.height) / 8;
  const QImage image = page();
  // Block k starts at byte column k times the full block width; its width is its data length
  // divided by height and planes, so a shorter last block is checked too.
  for (int k = 0, at = 3; at < script.sent.size(); ++k, ++at) {
    const QByteArray& f = script.sent[at];
    const int bytes = static_cast<int>(f.size()) - 79;
    EXPECT_EQ(f.mid(64, bytes), packBlock(image, k * columns, bytes / (c.height * planes), c.height, planes));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signs, FixedLayouts,
    ::testing::Values(
        Layout{"Wide256x64", 256, 64, 0, {"999900100 8 000032016064", "999900101 8 016032016064"},
               {"999900100 1024", "999900101 1024"}, {"5", "10", "15", "45", "75", "80", "90", "100", "0"}},
        Layout{"NoFullBlock200x32", 200, 32, 0, {"999900100 8 000032025032"}, {"999900100 800"},
               {"5", "10", "15", "80", "90", "100", "0"}},
        Layout{"FullAndRemainder320x64", 320, 64, 0,
               {"999900100 8 000032016064", "999900101 8 016032016064", "999900102 8 032032008064"},
               {"999900100 1024", "999900101 1024", "999900102 512"},
               {"5", "10", "15", "45", "75", "80", "90", "100", "0"}},
        Layout{"DualColour128x64", 128, 64, 1, {"999900100 8 000032016064"}, {"999900100 2048"},
               {"5", "10", "15", "75", "80", "90", "100", "0"}},
        Layout{"RightEdgeCut132x480", 132, 480, 0,
               {"999900100 8 000032002480", "999900101 8 002032002480", "999900102 8 004032002480",
                "999900103 8 006032002480", "999900104 8 008032002480", "999900105 8 010032002480",
                "999900106 8 012032002480", "999900107 8 014032002480"},
               {"999900100 960", "999900101 960", "999900102 960", "999900103 960", "999900104 960",
                "999900105 960", "999900106 960", "999900107 960"},
               {"5", "10", "15", "22", "29", "36", "43", "50", "57", "64", "71", "80", "90", "100", "0"}}),
    ByName());

TEST_F(FixedDownload, TimeMaterialsGetAreasEverywhereAndClockFramesOnPageOne) {
  project.pageCount = 2;
  add("时间7", 1, 16, 0, 64, 16, "4213" "0002" "0003", "12时00分");
  add("字符1", 2, 0, 0, 128, 64, "1101", "AB");
  add("时间12", 2, 0, 16, 48, 16, "4101");
  script.answer = board();
  ASSERT_TRUE(run());

  // Every time material gets an area whatever its page, with an id ending in the material's
  // number; only the page-one time material also gets a clock frame, giving five frames.
  EXPECT_EQ(areasOf(script.sent[2]), (QStringList{"999900100 8 000032016064", "008800007 1 002032008016",
                                                  "008800012 1 000048006016"}));
  ASSERT_EQ(script.sent.size(), 5);
  // Neither the page 2 text nor the time material is drawn into the block.
  EXPECT_EQ(script.sent[3].mid(64, 1024), QByteArray(1024, '\xFF'));
  // A clock frame has '1' at offset 50 where image blocks have '8', and carries the seven clock
  // bytes from the material's code.
  const QByteArray clock = QByteArray::fromHex("FE5C4B89") + le32(86) + QByteArray::fromHex("310000F705") +
                           le32(67) + "008800007" + QByteArray::fromHex("2C0908FF") + "010101991231" +
                           QByteArray::fromHex("0E00000055AA0000") + "111111" +
                           QByteArray::fromHex("01000000") + le32(17) +
                           QByteArray::fromHex("03048080332300") +
                           QByteArray::fromHex("FF0001000100010063D1") + "-1," + "\xFF\xFF";
  EXPECT_EQ(script.sent[4], clock);
}

TEST(ClockBytes, FromTheTimeMaterialsCode) {
  struct Case {
    QByteArray code;
    std::array<quint8, 7> bytes;
  } cases[] = {
      {"4213" "0002" "0003", {0x03, 0x04, 0x80, 0x80, 0x33, 0x23, 0x00}},
      {"4000" "0000" "0000", {0x01, 0x01, 0x80, 0x80, 0x11, 0x10, 0x00}},
      {"4175" "00FF" "0010", {0x00, 0x11, 0x80, 0x80, 0x22, 0x85, 0x00}},  // FF + 1 wraps
      {"4", {0x01, 0x01, 0x80, 0x80, 0xE1, 0xE0, 0x00}},  // missing digits read as code 0 minus "0"
  };
  for (const Case& c : cases) {
    Tobj m;
    m.code = c.code;
    // Each code must give the listed seven bytes; the failure message names the code.
    EXPECT_EQ(clockBytes(m), c.bytes) << c.code.constData();
  }
}

TEST_F(FixedDownload, DualColourClockSaysTwoPlanes) {
  project.colourType = 1;
  add("时间1", 1, 0, 0, 48, 16, "4101");
  script.answer = board();
  ASSERT_TRUE(run());
  ASSERT_EQ(script.sent.size(), 5);
  // With two planes the fifth character of the field at offset 50 is 2 in both the clock frame and
  // the image block, where the single-colour frames have 1.
  EXPECT_EQ(script.sent[4].mid(50, 6), "111121");
  EXPECT_EQ(script.sent[3].mid(50, 6), "811121");
}

TEST_F(FixedDownload, BoardAnsweringThirtySevenBytesStopsBeforeTheProjectList) {
  add("表格1", 1, 0, 0, 30, 20, "2010", "3;2");
  script.answer = board(0, 37);
  // The test expects a 37-byte reply to stop the download after the preamble and query, with the
  // link closed and the progress back at 0.
  EXPECT_FALSE(run());
  EXPECT_EQ(script.sent.size(), 2);
  EXPECT_EQ(messages(), QStringList{"与显示板通信失败|" + kError});
  EXPECT_EQ(progress().last(), "正在连接控制卡|0");
  EXPECT_EQ(script.closes, 1);
  EXPECT_FALSE(pic.isOpen());
}

// One case per frame that goes unanswered: silentFrom is the number of frames the download is
// expected to send before giving up, and message the text shown.
struct Silence {
  const char* name;
  int width, height;
  bool clock;
  int silentFrom;
  const char* message;
};

class FixedSilence : public FixedDownload, public ::testing::WithParamInterface<Silence> {};

TEST_P(FixedSilence, FirstMissingReplyEndsTheDownload) {
  const Silence& c = GetParam();
  project.signWidth = c.width;
  project.signHeight = c.height;
  add("表格1", 1, 0, 0, 30, 20, "2010", "3;2");
  if (c.clock) add("时间1", 1, 0, 24, 48, 16, "4101");
  script.answer = board(c.silentFrom);
  EXPECT_FALSE(run());
  // Nothing follows the unanswered frame, the error names which frame failed, the progress ends at
  // 0, and the link is still closed once.
  EXPECT_EQ(script.sent.size(), c.silentFrom);
  EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message) + "|" + kCard});
  EXPECT_EQ(progress().last().section('|', 1), "0");
  EXPECT_EQ(script.closes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedSilence,
    ::testing::Values(Silence{"ProjectList", 128, 64, false, 3, "项目列表下载不成功，重新再试"},
                      Silence{"FullBlock", 256, 64, false, 4, "项目内容1下载不成功，重新再试"},
                      Silence{"RemainderBlock", 200, 32, false, 4, "项目内容2下载不成功，重新再试"},
                      Silence{"Clock", 128, 64, true, 5, "项目内容3下载不成功，重新再试"}),
    ByName());

TEST_F(FixedDownload, OpenFailureStopsQuietlyAfterTheLinksMessage) {
  add("表格1", 1, 0, 0, 30, 20, "2010", "3;2");
  // The link's own open failure text is shown with the error caption, and nothing is sent.
  script.openFailure = QStringLiteral("无法连接到 192.168.1.7");
  EXPECT_FALSE(run());
  EXPECT_TRUE(script.sent.isEmpty());
  EXPECT_EQ(messages(), QStringList{"无法连接到 192.168.1.7|" + kError});
  EXPECT_EQ(progress(), QStringList{"正在连接控制卡|0"});
}

// What the board frames cannot carry is refused before the link is opened.
struct Refusal {
  const char* name;
  int width, height;
  const char* timeName;
  int timeY;
  const char* message;
};

class FixedRefusals : public FixedDownload, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FixedRefusals, BeforeTheLinkOpens) {
  const Refusal& c = GetParam();
  project.signWidth = c.width;
  project.signHeight = c.height;
  add("表格1", 1, 0, 0, 30, 20, "2010", "3;2");
  if (*c.timeName) add(c.timeName, 1, 0, c.timeY, 48, 16, "4101");
  script.answer = board();
  EXPECT_FALSE(run());
  // A refused project never opens the link; only the first progress entry is reported, at 0.
  EXPECT_EQ(script.opens, 0);
  EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message) + "|" + kError});
  EXPECT_EQ(progress(), QStringList{"正在连接控制卡|0"});
}

INSTANTIATE_TEST_SUITE_P(
    Projects, FixedRefusals,
    ::testing::Values(
        Refusal{"TallerThan1024", 128, 1032, "", 0, "显示屏高度必须在1到1024之间"},
        Refusal{"NoHeight", 128, 0, "", 0, "显示屏高度必须在1到1024之间"},
        Refusal{"HeightPastThreeDigits", 128, 1000, "", 0, "显示区域超出控制卡的范围"},
        Refusal{"TimeBelowTheCard", 128, 64, "时间1", 980, "显示区域超出控制卡的范围"},
        Refusal{"TimeNumberOfSixDigits", 128, 64, "时间123456", 0, "时间素材的编号超过5位：时间123456"}),
    ByName());

}  // namespace
