// Frames, hex notations and the checksum, byte for byte.
#include <gtest/gtest.h>

#include "link/frame_buffer.h"
#include "link/frames.h"
#include "link/hex_text.h"
#include "link/tram.h"

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so spaces in these literals only
// group bytes for reading.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// Reads four bytes little-endian. Casting to quint8 stops a char's sign from spreading, and the
// top byte is widened to quint32 before the 24-bit shift.
quint32 le32(const QByteArray& f, int at) {
  return quint8(f[at]) | (quint8(f[at + 1]) << 8) | (quint8(f[at + 2]) << 16) |
         (quint32(quint8(f[at + 3])) << 24);
}

// Spaces and commas separate the digits, case does not matter, and a lone trailing nibble is
// dropped: "F" gives nothing, and "F7,C5 B" gives F7C5.
TEST(LinkHexText, TemplatesBecomeBytes) {
  struct Case {
    const char* text;
    QByteArray bytes;
  } cases[] = {
      {"FE 5C 4B 89", hex("FE5C4B89")},
      {"fe5c", hex("FE5C")},
      {"F", QByteArray()},
      {"F7,C5 B", hex("F7C5")},
      {"", QByteArray()},
  };
  for (const Case& c : cases) EXPECT_EQ(hexTextBytes(c.text), c.bytes) << c.text;
}

TEST(LinkCrc, CheckValueAndSelfCheck) {
  const TRam& ram = TRam::instance();
  auto check = ram.crc(QByteArray("123456789"));
  // Low byte first, these two bytes are the CRC-16/MODBUS check value 0x4B37.
  EXPECT_EQ(check[0], 0x37);
  EXPECT_EQ(check[1], 0x4B);

  QByteArray frame = hex("F16F0004");
  auto c = ram.crc(frame);
  frame.append(char(c[0])).append(char(c[1]));
  EXPECT_EQ(frame, hex("F16F00040306"));
  // intact compares a frame's last two bytes with the CRC of the bytes before them, so changing
  // any earlier byte fails it.
  EXPECT_TRUE(ram.intact(reinterpret_cast<const quint8*>(frame.constData()), 6));
  frame[2] = 1;
  EXPECT_FALSE(ram.intact(reinterpret_cast<const quint8*>(frame.constData()), 6));
}

TEST(LinkCrc, TablesBeginAsInModbus) {
  const TRam& ram = TRam::instance();
  EXPECT_EQ((std::array<int, 4>{ram.highTable()[0], ram.highTable()[1], ram.highTable()[2],
                                ram.highTable()[3]}),
            (std::array<int, 4>{0x00, 0xC1, 0x81, 0x40}));
  EXPECT_EQ((std::array<int, 4>{ram.lowTable()[0], ram.lowTable()[1], ram.lowTable()[2],
                                ram.lowTable()[3]}),
            (std::array<int, 4>{0x00, 0xC0, 0xC1, 0x01}));
}

// A byte keeps its low 8 bits (0x1FF gives FF). A word is big-endian and a long little-endian. The
// geometry 128, 32, 64, 16 becomes the ASCII digits 016 032 008 016, with x and width divided by
// 8.
TEST(LinkSendBuffer, AppendsInTheirByteOrders) {
  SendBuffer buf;
  buf.start(0);
  buf.appendByte(0x1FF);
  buf.appendWord(0x1234);
  buf.appendLong(0x11223344);
  buf.appendText("AB");
  buf.appendGeometry(128, 32, 64, 16);
  ASSERT_TRUE(buf.ok());
  EXPECT_EQ(buf.frame(), hex("FF 1234 44332211 4142") + "016032008016");
}

// A refused append writes nothing and leaves the position where it was. start clears the refusal.
TEST(LinkSendBuffer, RefusesWhatWouldPassTheEnd) {
  SendBuffer buf;
  buf.start(SendBuffer::kSize - 1);
  buf.appendWord(0xABCD);
  EXPECT_FALSE(buf.ok());
  EXPECT_EQ(buf.position(), SendBuffer::kSize - 1);

  buf.start(0);
  EXPECT_TRUE(buf.ok());
  buf.appendGeometry(8000, 0, 8, 0);  // x div 8 = 1000 has no three digits
  EXPECT_FALSE(buf.ok());
}

TEST(LinkBoardFrames, PreambleAndQuery) {
  SendBuffer buf;
  ASSERT_TRUE(buildPreamble(buf));
  EXPECT_EQ(buf.frame(), hex("F7C5B498FFFF"));
  ASSERT_TRUE(buildBoardQuery(buf));
  // The length field 13000000 is 19 little-endian, the size of the whole frame: 4 + 4 + 5 + 4 + 2
  // bytes.
  EXPECT_EQ(buf.frame(), hex("FE5C4B89 13000000 F20000B2F5 00000000 FFFF"));
}

TEST(LinkBoardFrames, ProjectListWithOneImageBlock) {
  SendBuffer buf;
  ASSERT_TRUE(buildProjectList(buf, {{imageAreaId(1, 0), '8', 0, 32, 128, 64}}));
  const QByteArray expected = hex("FE5C4B89 50000000 2200007691 3D000000") + "162231722" +
                              ",00:00-24:00." + "999900100" + "8" + "000032016064" +
                              "1000000000#01#10;" + hex("FFFF");
  // The length at offset 4 is 80, the whole frame. The inner length 3D is 61, that is 80 minus the
  // 17-byte header and the closing FFFF.
  EXPECT_EQ(buf.frame(), expected);
  EXPECT_EQ(buf.position(), 80);
}

TEST(LinkBoardFrames, ClockAreaRecordOfTime7) {
  SendBuffer buf;
  ASSERT_TRUE(buildProjectList(buf, {{clockAreaId("7"), '1', 16, 0 + 32, 64, 16}}));
  // The record begins at offset 39. Its geometry is 16/8 = 002, 032, 64/8 = 008, 016.
  EXPECT_EQ(buf.frame().mid(39, 22), QByteArray("008800007") + "1" + "002032008016");
}

TEST(LinkBoardFrames, ProjectListRefusedWhenItWouldNotFit) {
  SendBuffer buf;
  QList<AreaRecord> areas(103, AreaRecord{imageAreaId(1, 0), '8', 0, 32, 8, 8});
  EXPECT_TRUE(buildProjectList(buf, areas));  // 41 + 39 * 103 = 4058
  areas.append(areas.first());
  // A 104th record would make 4097 bytes and is refused. An id that is not nine characters is
  // refused as well.
  EXPECT_FALSE(buildProjectList(buf, areas));
  EXPECT_FALSE(buildProjectList(buf, {{"12345678", '8', 0, 32, 8, 8}}));  // id not 9 characters
}

// 128 × 64 pixels at one bit each is 1024 bytes, and the frame adds 79 more, giving 1103. The
// field at 13 is 1103 − 19, and the field at 60 counts the data plus the ten bytes after it.
TEST(LinkBoardFrames, SingleColourImageBlockOf128By64) {
  SendBuffer buf;
  QByteArray data(1024, '\x5A');
  ASSERT_TRUE(buildImageBlock(buf, imageAreaId(1, 0), 1, data));
  const QByteArray f = buf.frame();
  ASSERT_EQ(f.size(), 1103);
  EXPECT_EQ(f.left(17), hex("FE5C4B89 4F040000 310000F705 3C040000"));
  EXPECT_EQ(le32(f, 4), 1103u);
  EXPECT_EQ(le32(f, 13), 1084u);
  EXPECT_EQ(f.mid(17, 47), QByteArray("999900100") + hex("2C0908FF") + "010101991231" +
                               hex("0E000000 55AA0000") + "811111" + hex("01000000") +
                               hex("0A040000"));
  EXPECT_EQ(le32(f, 60), 1034u);
  EXPECT_EQ(f.mid(64, 1024), data);
  EXPECT_EQ(f.mid(1088), hex("FF 00 01 00 01 00 01 00 01 BD 2D 31 2C FF FF"));
}

// 2048 + 79 = 2127. A second colour changes the descriptor to 811121 and the id's last character
// to 1. A 4096-byte block and colour type 3 are refused.
TEST(LinkBoardFrames, DualColourDescriptorAndOversizedBlock) {
  SendBuffer buf;
  ASSERT_TRUE(buildImageBlock(buf, imageAreaId(1, 1), 2, QByteArray(2048, '\0')));
  EXPECT_EQ(buf.position(), 2127);
  EXPECT_EQ(buf.frame().mid(50, 6), "811121");
  EXPECT_EQ(buf.frame().mid(17, 9), "999900101");
  EXPECT_FALSE(buildImageBlock(buf, imageAreaId(1, 0), 1, QByteArray(4096, '\0')));
  EXPECT_FALSE(buildImageBlock(buf, imageAreaId(1, 0), 3, QByteArray(8, '\0')));
}

TEST(LinkBoardFrames, ClockAreaContentIs86Bytes) {
  SendBuffer buf;
  ASSERT_TRUE(buildClockArea(buf, clockAreaId("7"), 2, {1, 2, 0x80, 0x80, 0x33, 0x23, 0}));
  const QByteArray f = buf.frame();
  ASSERT_EQ(f.size(), 86);
  // 67 is 86 − 19, the same measure as the 1084 of the image block.
  EXPECT_EQ(le32(f, 13), 67u);
  EXPECT_EQ(le32(f, 60), 17u);
  EXPECT_EQ(f.mid(50, 6), "111121");
  EXPECT_EQ(f.mid(64), hex("0102808033 2300 FF00010001000100 63D1 2D312C FFFF"));
}

// An id of 300 is written as its low byte 2C. A table block is always 4 + 512 bytes: 600 bytes are
// cut to 512, and "ab" is padded with zeros.
TEST(LinkCardFrames, ConfigurationAndTableBlocks) {
  SendBuffer buf;
  ASSERT_TRUE(buildConfigRead(buf));
  EXPECT_EQ(buf.frame(), hex("F16F0004"));
  ASSERT_TRUE(buildConfigWrite(buf, 300, 4, 2));
  EXPECT_EQ(buf.frame(), hex("F1DE0004 2C040200"));
  ASSERT_TRUE(buildTableBlock(buf, 3, QByteArray(600, 'x')));
  EXPECT_EQ(buf.position(), 516);
  EXPECT_EQ(buf.frame().left(4), hex("F1DE0300"));
  EXPECT_EQ(buf.frame().mid(4), QByteArray(512, 'x'));
  ASSERT_TRUE(buildTableBlock(buf, 1, "ab"));
  EXPECT_EQ(buf.frame().mid(4), QByteArray("ab") + QByteArray(510, '\0'));
}

// Each register is a big-endian 16-bit word: 07E1 is 2017, then month 1, day 15, week 2, then 12,
// 31 and 25.
TEST(LinkClockFrame, RegistersOfTheLocalTime) {
  SendBuffer buf;
  ASSERT_TRUE(buildClockFrame(buf, QDateTime(QDate(2017, 1, 15), QTime(12, 31, 25))));
  EXPECT_EQ(buf.frame(), hex("01100200000810 07E1 0001 000F 0002 000C 001F 0019 0001"));
}

// The week register follows ISO weeks, so 31 December 2018 is week 1 of 2019 and 31 December 2020
// is week 53.
TEST(LinkClockFrame, WeekIsTheIsoWeekNumber) {
  struct Case {
    QDate date;
    int week;
  } cases[] = {{QDate(2017, 1, 1), 52},  // a Sunday of the last week of 2016
               {QDate(2017, 1, 2), 1},
               {QDate(2020, 12, 31), 53},
               {QDate(2018, 12, 31), 1}};
  for (const Case& c : cases)
    EXPECT_EQ(clockRegisters(QDateTime(c.date, QTime(0, 0)))[3], c.week) << c.date.toString().toStdString();
}

}  // namespace
