// "下载变量" against a scripted controller card, and the checks both
// downloads make before the link opens.
#include "support/case_names.h"
#include "support/download_fixture.h"
#include "link/download_fixed.h"
#include "link/download_variables.h"
#include "link/tram.h"

namespace {

const QString kCard = QStringLiteral("与控制卡通信出错");

// Builds the 1024-byte variable table the download should produce. Byte 0 holds the count passed
// in, which need not equal the number of records. Records follow as 12-byte slots from offset 12,
// and everything else stays zero. For example, 84 records end at 12 + 84 * 12 = 1020, so bytes
// 1020 to 1023 stay zero.
QByteArray table(std::initializer_list<QByteArray> records, int count) {
  QByteArray t(1024, '\0');
  t[0] = static_cast<char>(count);
  int at = 12;
  for (const QByteArray& r : records) {
    t.replace(at, 12, r);
    at += 12;
  }
  return t;
}

// Appends the two CRC bytes that TRam computes over the whole frame, in the order the returned
// array holds them.
QByteArray withCrc(const QByteArray& frame) {
  const auto crc = TRam::instance().crc(frame);
  return frame + QByteArray(reinterpret_cast<const char*>(crc.data()), 2);
}

// The frame the card must receive for one block: two fixed header bytes, the block number at index
// 2, a zero byte, the payload, then the CRC.
QByteArray cardFrame(int block, const QByteArray& payload) {
  return withCrc(QByteArray::fromHex("F1DE") + char(block) + '\0' + payload);
}

// A card that answers every frame except those of one block number.
std::function<QByteArray(const QByteArray&, int)> card(int silentBlock = -1) {
  // Reads the block number back from index 2. For the silent block it returns nothing; for any
  // other block it echoes the frame's first four bytes with a fresh CRC. The second argument is
  // ignored.
  return [=](const QByteArray& frame, int) -> QByteArray {
    if (static_cast<quint8>(frame[2]) == silentBlock) return {};
    return withCrc(frame.left(4));
  };
}

class VariableDownload : public DownloadTest {
 protected:
  bool run() { return downloadVariables(pic, project); }

  // prefix1 .. prefixN, at X n, each reading register n.
  void addNumbered(const char* prefix, int count, const QByteArray& head) {
    // Addresses are the number in upper-case hex, padded to four digits: n = 10 gives "000A" and n
    // = 84 gives "0054".
    for (int n = 1; n <= count; ++n) {
      const QByteArray name = prefix + QByteArray::number(n);
      const QByteArray address = QByteArray::number(n, 16).toUpper().rightJustified(4, '0');
      add(name.constData(), 1, n, 0, 48, 16, head + address + "0000");
    }
  }
};

TEST_F(VariableDownload, OneNumericVariableGivesOneRecordInTheFirstHalf) {
  add("数值变量1", 1, 0, 0, 48, 16, "7001" "1" "0064" "0000", "123");
  script.answer = card();
  ASSERT_TRUE(run());

  // One record gives a count of 1. The table goes out as two 512-byte blocks: block 1 carries the
  // record and block 2 is all zeros.
  const QByteArray expected = table({QByteArray::fromHex("211100640106000000200001")}, 1);
  EXPECT_EQ(variableTable(project), expected);
  ASSERT_EQ(script.sent.size(), 2);
  EXPECT_EQ(script.sent[0], cardFrame(1, expected.left(512)));
  EXPECT_EQ(script.sent[1], cardFrame(2, QByteArray(512, '\0')));
  EXPECT_EQ(progress(), (QStringList{"正在准备下载...|5", "正在下载变量1|5", "正在下载变量2|5",
                                     "正在准备下载标签|5", "正在准备下载标签|10",
                                     "正在准备下载标签|100", "正在准备下载标签|0"}));
  EXPECT_TRUE(messages().isEmpty());
  // The link is opened once and closed once even when the download succeeds.
  EXPECT_EQ(script.opens, 1);
  EXPECT_EQ(script.closes, 1);
}

TEST_F(VariableDownload, OneRegisterSlotRunsThroughNumericAndCharacterRecords) {
  add("字符变量2", 1, 8, 16, 48, 16, "6001" "0011" "0104");  // 4 bytes, soft element 1
  add("字符变量1", 1, 0, 0, 48, 16, "6001" "0010" "0005");   // 5 bytes: 3 registers
  add("数值变量1", 1, 0, 0, 48, 16, "7001" "0" "0001" "0000");  // floating point: 2 words
  add("数值变量2", 1, 0, 0, 48, 16, "7218" "1" "0002" "0000");  // size digit 8: no characters
  EXPECT_EQ(variableTable(project),
            table({QByteArray::fromHex("211100010006000000200001"),
                   QByteArray::fromHex("232800020100000000200003"),
                   QByteArray::fromHex("111100100306000000200004"),
                   QByteArray::fromHex("1111001102060008003003EF")},
                  4));
}

TEST_F(VariableDownload, LabelVariablesCarryTheirBaseAndSendTheirPages) {
  const QByteArray first = QByteArray(512, 'a') + QByteArray(512, 'b');
  add("标签变量3", 1, 16, 8, 48, 12, "8102" "0002" "00" + QByteArray("xyz"));
  add("标签变量1", 1, 0, 0, 48, 16, "8001" "0001" "01" + first);
  script.answer = card();
  ASSERT_TRUE(run());

  // Two labels give a count of 2, and their pages follow the two table blocks. The 1024 bytes of
  // 标签变量1 are split into blocks 3 and 4, and the "xyz" of 标签变量3 is zero-padded to 512 bytes as
  // block 5.
  EXPECT_EQ(variableTable(project), table({QByteArray::fromHex("311100010106000000200001"),
                                           QByteArray::fromHex("321200020304001000280002")},
                                          2));
  ASSERT_EQ(script.sent.size(), 5);
  EXPECT_EQ(script.sent[2], cardFrame(3, QByteArray(512, 'a')));
  EXPECT_EQ(script.sent[3], cardFrame(4, QByteArray(512, 'b')));
  EXPECT_EQ(script.sent[4], cardFrame(5, "xyz" + QByteArray(509, '\0')));
}

struct Silence {
  const char* name;
  int block;
  int sends;
  const char* label;
};

class VariableSilence : public VariableDownload, public ::testing::WithParamInterface<Silence> {};

// Each case silences one block, which the download tries five times. The send count is therefore
// the blocks before it plus five; for example, block 4 gives 3 + 5 = 8.
TEST_P(VariableSilence, FiveAttemptsOneMessageAndNothingMore) {
  const Silence& c = GetParam();
  add("标签变量1", 1, 0, 0, 48, 16, "8001" "0001" "01");
  add("标签变量7", 1, 0, 20, 48, 16, "8001" "0002" "00");
  script.answer = card(c.block);
  EXPECT_FALSE(run());
  EXPECT_EQ(script.sent.size(), c.sends);
  // Exactly one message names the part that failed. Progress then ends at 0, the link is closed
  // once, and the port is left shut.
  EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.label) + "下载不成功，重新再试|" + kCard});
  EXPECT_EQ(progress().last().section('|', 1), "0");
  EXPECT_EQ(script.closes, 1);
  EXPECT_FALSE(pic.isOpen());
}

// Blocks 1 and 2 are the table halves, 3 and 4 are the first label's pages, and 5 is the second
// label's page.
INSTANTIATE_TEST_SUITE_P(Frames, VariableSilence,
                         ::testing::Values(Silence{"FirstHalf", 1, 5, "变量1"},
                                           Silence{"SecondHalf", 2, 6, "变量2"},
                                           Silence{"SecondPageOfFirstLabel", 4, 8, "标签1"},
                                           Silence{"PageOfSecondLabel", 5, 9, "标签2"}),
                         ByName());

TEST_F(VariableDownload, CountByteCountsEveryVariableMaterialButRecordsOnlyNumbered1To90) {
  add("数值变量95", 1, 0, 0, 48, 16, "7001" "1" "0001" "0000");
  add("动态边框1", 1, 0, 0, 40, 20, "9210", "40;20");
  add("数值变量1", 2, 0, 0, 48, 16, "7001" "1" "0064" "0000");
  add("时间1", 1, 0, 20, 48, 16, "4101");
  add("表格1", 1, 0, 40, 30, 20, "2010", "3;2");
  // Only 数值变量1 gets a record, yet the count byte is 3. 数值变量95 and 动态边框1 add to the count, while
  // 时间1 and 表格1 do not.
  EXPECT_EQ(variableTable(project), table({QByteArray::fromHex("211100640106000000200001")}, 3));
}

TEST_F(VariableDownload, FirstOfTwoMaterialsWithOneNameIsUsed) {
  add("数值变量1", 1, 0, 0, 48, 16, "7001" "1" "0064" "0000");
  add("数值变量1", 1, 8, 8, 48, 16, "7001" "1" "0065" "0000");
  // The record in the first slot carries the "0064" of the material added first, not the "0065" of
  // its namesake.
  EXPECT_EQ(variableTable(project).mid(12, 12), QByteArray::fromHex("211100640106000000200001"));
}

TEST_F(VariableDownload, EightyFourRecordsFillTheTableAndTheSecondHalfIsSentIntact) {
  addNumbered("数值变量", 84, "7001" "1");
  const QByteArray t = variableTable(project);
  ASSERT_EQ(t.size(), 1024);
  EXPECT_EQ(t[0], char(84));
  // The 84th record starts at 12 + 83 * 12 = 1008.
  EXPECT_EQ(t.mid(12 + 83 * 12, 12), QByteArray::fromHex("211100540106005400200054"));
  EXPECT_EQ(t.mid(1020, 4), QByteArray(4, '\0'));  // the closing 0 and filler

  script.answer = card();
  ASSERT_TRUE(run());
  ASSERT_EQ(script.sent.size(), 2);
  // The CRC behind the first half does not reach the table's second half.
  EXPECT_EQ(script.sent[1], cardFrame(2, t.mid(512)));
}

// Records are what the table must carry: numbered numeric, character and
// label variables. Dynamic borders and numbers above 90 only add to the count.
struct Records {
  const char* name;
  int numeric, character, label;
  bool extras;  // 数值变量95 and 动态边框1 as well
  bool refused;
};

void PrintTo(const Records& c, std::ostream* os) { *os << c.name; }

class VariableRecords : public VariableDownload, public ::testing::WithParamInterface<Records> {};

TEST_P(VariableRecords, MoreThanEightyFourAreRefusedBeforeTheLinkOpens) {
  const Records& c = GetParam();
  addNumbered("数值变量", c.numeric, "7001" "1");
  addNumbered("字符变量", c.character, "6001");
  addNumbered("标签变量", c.label, "8001");
  if (c.extras) {
    add("数值变量95", 1, 0, 0, 48, 16, "7001" "1" "0001" "0000");
    add("动态边框1", 1, 0, 0, 40, 20, "9210", "40;20");
  }
  script.answer = card();
  // Only records decide refusal: 84 numeric variables plus 数值变量95 and 动态边框1 pass, while 30 + 30 +
  // 25 = 85 are refused.
  EXPECT_EQ(run(), !c.refused);
  if (!c.refused) {
    EXPECT_TRUE(messages().isEmpty());
    return;
  }
  // A refused download shows one error, never opens the link and sends nothing. Its only progress
  // entry is the connecting step at 0.
  EXPECT_EQ(messages(), QStringList{QStringLiteral("变量总量超过84个|出错提示")});
  EXPECT_EQ(script.opens, 0);
  EXPECT_TRUE(script.sent.isEmpty());
  EXPECT_EQ(progress(), QStringList{"正在连接控制卡|0"});
}

INSTANTIATE_TEST_SUITE_P(
    Projects, VariableRecords,
    ::testing::Values(Records{"EightyFourWithBorderAndNumber95", 84, 0, 0, true, false},
                      Records{"EightyFiveNumeric", 85, 0, 0, false, true},
                      Records{"NinetyNumeric", 90, 0, 0, false, true},
                      Records{"EightyFiveOfThreeKinds", 30, 30, 25, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The checks before either download opens the link.
struct Check {
  const char* name;
  int pageCount;
  int labels;       // label variables 1..labels with 16 pages each
  bool label91;     // and 标签变量91 with 16 pages
  const char* message;  // empty: the checks pass
};

class DownloadChecks : public DownloadTest, public ::testing::WithParamInterface<Check> {};

TEST_P(DownloadChecks, RefuseBeforeTheLinkOpens) {
  const Check& c = GetParam();
  project.pageCount = c.pageCount;
  // A negative label count leaves the project with no material at all. Otherwise 表格1 keeps the
  // project from being empty.
  if (c.labels >= 0) add("表格1", 1, 0, 0, 30, 20, "2010", "3;2");
  for (int n = 1; n <= c.labels; ++n)
    add(("标签变量" + QByteArray::number(n)).constData(), 1, 0, 0, 48, 16, "8001" "0001" "0F");
  if (c.label91) add("标签变量91", 1, 0, 0, 48, 16, "8001" "0001" "0F");
  // checkProject passes exactly when the case's message is empty.
  EXPECT_EQ(checkProject(project, op), !*c.message);
  if (!*c.message) return;
  // Clears the calls made by checkProject, so that messages() then holds only what the two
  // downloads show.
  op.calls.clear();
  // The fixed and the variable download run the same checks and refuse before opening the link.
  // Each therefore adds the same message and the same connecting entry.
  for (auto download : {&downloadFixed, &downloadVariables}) {
    EXPECT_FALSE(download(pic, project));
    EXPECT_EQ(script.opens, 0);
  }
  const QString expected = QString::fromUtf8(c.message) + "|出错提示";
  EXPECT_EQ(messages(), (QStringList{expected, expected}));
  EXPECT_EQ(progress(), (QStringList{"正在连接控制卡|0", "正在连接控制卡|0"}));
}

INSTANTIATE_TEST_SUITE_P(
    Projects, DownloadChecks,
    ::testing::Values(Check{"NoMaterial", 1, -1, false, "项目无内容"},
                      Check{"EmptySecondPage", 2, 0, false, "有空的显示页"},
                      Check{"SixtyFourLabelPagesPass", 1, 4, true, ""},
                      Check{"EightyLabelPages", 1, 5, false, "标签总量超大"}),
    ByName());

}  // namespace
