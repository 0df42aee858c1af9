// The content dialog's fields against the property codes and content texts it writes.
#include <gtest/gtest.h>

#include <string>

#include "base/gbk.h"
#include "properties/content_dialog.h"
#include "properties/content_keys.h"

using content::ContentShown;

namespace {

// Expected texts are written in UTF-8 and compared in the GBK bytes the material stores.
QByteArray g(const char* utf8) { return gbk::encode(QString::fromUtf8(utf8)); }

// A material as create material leaves it: the default code followed by "0000".
Tobj material(const char* name, const char* code, const char* contentText = "") {
  Tobj m;
  m.name = g(name);
  m.code = QByteArray(code);
  m.content = g(contentText);
  m.rowCount = rowCountOfKind(m.kind());
  m.width = 48;
  m.height = 16;
  return m;
}

}  // namespace

TEST(ContentConfirm, CharacterVariableClampsAddressAndByteCount) {
  Tobj m = material("字符变量1", "61010000", "ABC");
  ContentFields f;
  ASSERT_EQ(content::fill(m, f), content::TabCharacter);
  f.character.address = "600";
  f.character.byteCount = "60";
  f.character.display = QByteArray(60, 'x');
  ContentShown shown = content::confirm(m, f, content::TabCharacter);
  // 600 typed as the address is stored clamped to 01FE, that is 510, and 60 as the byte count to
  // 0030, that is 48. The display is cut to the same 48 bytes, and the shown row 9 carries the new
  // content.
  EXPECT_EQ(m.code, "610101FE0030");
  EXPECT_EQ(m.content, QByteArray(48, 'x'));
  EXPECT_EQ(shown.row, 9);
  EXPECT_EQ(shown.text, m.content);
}

TEST(ContentConfirm, AddressNumbersKeepLowSixteenBits) {
  struct Case {
    const char* typed;
    const char* field;
  } cases[] = {{"100", "0064"}, {"", "0000"}, {"12a", "0000"}, {"65537", "0001"},
               {"70000", "1170"}};
  // Only digits count, so empty or 12a gives 0000. Numbers keep their low 16 bits: 65537 gives
  // 0001, and 70000 - 65536 = 4464 gives 1170. The address occupies the four characters after the
  // 7101 head and one more character.
  for (const Case& c : cases) {
    Tobj m = material("数值变量1", "71010000");
    ContentFields f;
    content::fill(m, f);
    f.numeric.address = c.typed;
    content::confirm(m, f, content::TabNumeric);
    EXPECT_EQ(m.code.mid(5, 4), QByteArray(c.field)) << c.typed;
  }
}

TEST(ContentConfirm, NumericFormatCharacter) {
  Tobj m = material("数值变量1", "71010000", "123");
  ContentFields f;
  content::fill(m, f);
  f.numeric.numberType = 1;  // 单字数
  f.numeric.alignment = 1;   // 靠右
  f.numeric.decimals = 2;
  f.numeric.address = "256";
  f.numeric.display = "-1.5";
  content::confirm(m, f, content::TabNumeric);
  // Number type, alignment and decimals share the one character after 7101, E here, followed by
  // 0100 for address 256. fill reads all three and the address back from the code.
  EXPECT_EQ(m.code, "7101E01000000");
  EXPECT_EQ(m.content, "-1.5");

  ContentFields back;
  content::fill(m, back);
  EXPECT_EQ(back.numeric.numberType, 1);
  EXPECT_EQ(back.numeric.alignment, 1);
  EXPECT_EQ(back.numeric.decimals, 2);
  EXPECT_EQ(back.numeric.address, "256");
}

TEST(ContentConfirm, LabelVariableWritesOneEntryPerOption) {
  for (int soft = 0; soft < 3; ++soft) {
    Tobj m = material("标签变量1", "81010000", "Lab1");
    ContentFields f;
    content::fill(m, f);
    f.label.countIndex = 1;  // 64 options
    f.label.softElement = soft;
    f.label.address = "16";
    f.label.options = content::optionRows(m.code, 1);
    ASSERT_EQ(f.label.options.size(), 64);
    f.label.options[0] = {"RUN", "2"};
    f.label.options[5] = {g("停止"), "5"};
    f.label.options[63] = {"last", ""};
    content::confirm(m, f, content::TabLabel);

    // The code is ten header characters, then 64 entries of 16 bytes each: 15 for the label,
    // left-justified with spaces, and one for the colour, a space when the colour is empty.
    ASSERT_EQ(m.code.size(), 10 + 64 * 16) << soft;
    // After the 0010 address come two hex digits: the soft element in the high one and the count
    // index in the low one, so soft 2 with index 1 gives 21.
    EXPECT_EQ(m.code.left(10), "81010010" + QByteArray::number(soft * 16 + 1, 16).rightJustified(2, '0').toUpper());
    EXPECT_EQ(m.code.mid(10, 16), "RUN            2");
    // 停止 takes four GBK bytes, so eleven spaces pad it to 15 before the colour 5.
    EXPECT_EQ(m.code.mid(10 + 5 * 16, 16), g("停止") + "           5");
    EXPECT_EQ(m.code.mid(10 + 63 * 16, 16), "last            ");

    ContentFields back;
    content::fill(m, back);
    EXPECT_EQ(back.label.softElement, soft);
    EXPECT_EQ(back.label.countIndex, 1);
    EXPECT_EQ(back.label.address, "16");
    EXPECT_EQ(back.label.options, f.label.options);
  }
}

TEST(ContentConfirm, LabelTextIsCutToFifteenBytes) {
  Tobj m = material("标签变量1", "81010000");
  ContentFields f;
  content::fill(m, f);
  f.label.options[0] = {"ABCDEFGHIJKLMNOPQRST", "12"};
  content::confirm(m, f, content::TabLabel);
  // The label keeps ABCDEFGHIJKLMNO, its first 15 bytes, and the colour 12 keeps only its first
  // character.
  EXPECT_EQ(m.code.mid(10, 16), "ABCDEFGHIJKLMNO1");
}

namespace {

// Typed text cut to the bytes the content text or a label entry keeps: never
// inside a double-byte character. A label entry keeps its 16 bytes.
struct TypedCut {
  const char* name;
  content::Tab tab;    // TabCharacter: the display value; TabLabel: option 0
  std::string typed;   // UTF-8
  const char* colour;  // label only
  std::string stored;  // UTF-8: the content text, or the 16 bytes of entry 0
};

void PrintTo(const TypedCut& c, std::ostream* os) { *os << c.name; }

class ContentCut : public ::testing::TestWithParam<TypedCut> {};

TEST_P(ContentCut, EndsOnACharacterBoundary) {
  const TypedCut& c = GetParam();
  const bool label = c.tab == content::TabLabel;
  Tobj m = label ? material("标签变量1", "81010000") : material("字符变量1", "61010000");
  ContentFields f;
  content::fill(m, f);
  // Label cases fill option 0 with the typed label and its colour; character cases type the
  // display value.
  if (label)
    f.label.options[0] = {g(c.typed.c_str()), g(c.colour)};
  else
    f.character.display = g(c.typed.c_str());
  content::confirm(m, f, c.tab);
  EXPECT_EQ(label ? m.code.mid(10, 16) : m.content, g(c.stored.c_str()));
}

std::string times(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Each 变 and each of 一 to 八 is two GBK bytes. A display keeps 48 bytes: 49 x become 48, 25 变 (50
// bytes) become 24, and a plus 24 变 (49 bytes) drops the last 变 rather than keep half of it,
// leaving 47. A label keeps 15 bytes: eight characters (16 bytes) lose one and a space fills byte
// 15. A two-byte colour is stored as a blank.
INSTANTIATE_TEST_SUITE_P(
    Typed, ContentCut,
    ::testing::Values(
        TypedCut{"DisplayOfFortyNineAsciiBytes", content::TabCharacter, times(49, "x"), "",
                 times(48, "x")},
        TypedCut{"DisplayOfTwentyFiveCharacters", content::TabCharacter, times(25, "变"), "",
                 times(24, "变")},
        TypedCut{"DisplaySplitAtByte48", content::TabCharacter, "a" + times(24, "变"), "",
                 "a" + times(23, "变")},
        TypedCut{"DisplayOfFortyEightBytesKept", content::TabCharacter, "ab" + times(23, "变"),
                 "", "ab" + times(23, "变")},
        TypedCut{"LabelOfEightCharacters", content::TabLabel, "一二三四五六七八", "1",
                 "一二三四五六七 1"},
        TypedCut{"LabelOfFifteenBytesKept", content::TabLabel, "A一二三四五六七", "2",
                 "A一二三四五六七2"},
        TypedCut{"LabelSplitAtByte15", content::TabLabel, "AB一二三四五六七", "3",
                 "AB一二三四五六 3"},
        TypedCut{"DoubleByteColourIsABlank", content::TabLabel, "on", "红",
                 "on              "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST(ContentOptions, RowsBeyondTheStoredEntriesAreEmpty) {
  const QByteArray code = "8101000000" + QByteArray("  on  x        1") + "off            3";
  // Count index 2 gives 96 rows, as index 0 gives 32, 1 gives 64 and 7 gives 256 elsewhere here.
  // Labels lose leading and trailing spaces but keep inner ones, so "  on  x" reads as "on  x".
  QList<OptionRow> rows = content::optionRows(code, 2);
  ASSERT_EQ(rows.size(), 96);
  EXPECT_EQ(rows[0], (OptionRow{"on  x", "1"}));
  EXPECT_EQ(rows[1], (OptionRow{"off", "3"}));
  for (int i = 2; i < rows.size(); ++i) EXPECT_EQ(rows[i], OptionRow{}) << i;
  // A short or headerless code stores no entries.
  EXPECT_EQ(content::optionRows("81", 0), QList<OptionRow>(32));
}

TEST(ContentOptions, ChangedCountKeepsTheRowsShownThatStillFit) {
  // 96 stored entries: row i holds "s<i>".
  QByteArray code = "8101000002";
  for (int i = 0; i < 96; ++i) code += QByteArray("s" + QByteArray::number(i)).leftJustified(15) + "1";
  QList<OptionRow> shown = content::optionRows(code, 1);  // 64 rows
  shown[0] = {"typed", "2"};
  shown[63] = {"", ""};  // cleared by the person
  shown[40] = {"kept", "3"};

  // Shrinking to 32 keeps the first 32 shown rows, edits included, and drops the rest, row 40
  // among them.
  const QList<OptionRow> fewer = content::changedOptionCount(shown, code, 0);
  ASSERT_EQ(fewer.size(), 32);
  EXPECT_EQ(fewer, shown.mid(0, 32));

  // Growing keeps all 64 shown rows, even the cleared row 63, and fills rows 64 to 95 from the
  // stored entries.
  const QList<OptionRow> more = content::changedOptionCount(shown, code, 2);
  ASSERT_EQ(more.size(), 96);
  EXPECT_EQ(more.mid(0, 64), shown);
  EXPECT_EQ(more[64], (OptionRow{"s64", "1"}));
  EXPECT_EQ(more[95], (OptionRow{"s95", "1"}));

  // Past the stored entries the new rows are empty.
  const QList<OptionRow> beyond = content::changedOptionCount(shown, code, 7);
  ASSERT_EQ(beyond.size(), 256);
  EXPECT_EQ(beyond[96], OptionRow{});
}

TEST(ContentOptions, OptionCountOutOfRangeReadsAsThirtyTwo) {
  Tobj m = material("标签变量1", "81010000" "0A");  // count index 10
  ContentFields f;
  content::fill(m, f);
  EXPECT_EQ(f.label.countIndex, 0);
  // Index 10, the low digit of 0A, falls back to index 0 and its 32 rows.
  EXPECT_EQ(f.label.options.size(), 32);
}

TEST(ContentTable, ListsFromTypedText) {
  struct Case {
    const char* typed;
    const char* columns;
    const char* rows;
  } cases[] = {
      {"40,5,30", "40,8,30", "40,5,30"},
      {"40,,5", "40,8,8", "40,,5"},
      {"40,", "40,8", "40,"},
      {"20", "20", "20"},
      {"", "", ""},
      {"7", "8", "7"},
      {"x,12", "8,12", "x,12"},
  };
  // Column widths below 8 are raised to 8, and so are empty or non-numeric entries, but an empty
  // text stays empty; for 40,,5 the columns become 40,8,8. The row list is kept as typed.
  for (const Case& c : cases) {
    EXPECT_EQ(content::columnList(c.typed), QByteArray(c.columns)) << c.typed;
    EXPECT_EQ(content::rowList(c.typed), QByteArray(c.rows)) << c.typed;
  }
}

TEST(ContentTable, ContentTextKeepsColumnsAndRowsApart) {
  struct Case {
    const char* columns;
    const char* rows;
    const char* content;
  } cases[] = {
      {"40,5,30", "10", "40,8,30;10"},
      {"40", "20,20", "40;20,20"},
      // An empty side takes the material's own extent (50 x 20), so the
      // renderer still reads the typed list on its own side of the ";".
      {"40,30", "", "40,30;20"},
      {"", "10,10", "50;10,10"},
      {"", "", ""},
  };
  // With both sides empty the content stays empty. The table confirm leaves the code unchanged and
  // reports row 8 in every case here.
  for (const Case& c : cases) {
    Tobj m = material("表格1", "22100000", "1;1");
    m.width = 50;
    m.height = 20;
    ContentFields f;
    content::fill(m, f);
    f.table.columns = c.columns;
    f.table.rows = c.rows;
    ContentShown shown = content::confirm(m, f, content::TabTable);
    EXPECT_EQ(m.content, QByteArray(c.content)) << c.columns << "|" << c.rows;
    EXPECT_EQ(m.code, "22100000");
    EXPECT_EQ(shown.row, 8);
  }
}

TEST(ContentTable, OpeningSplitsAtTheFirstSemicolon) {
  struct Case {
    const char* content;
    const char* columns;
    const char* rows;
  } cases[] = {{"10,20;8,8", "10,20", "8,8"}, {"30", "", "30"}, {"1;2;3", "1", "2;3"}};
  // Only the first semicolon splits, so 1;2;3 gives columns 1 and rows 2;3. A content with no
  // semicolon is read as the row list, so 30 leaves the columns empty.
  for (const Case& c : cases) {
    ContentFields f;
    content::fill(material("表格1", "22100000", c.content), f);
    EXPECT_EQ(f.table.columns, QByteArray(c.columns));
    EXPECT_EQ(f.table.rows, QByteArray(c.rows));
  }
}

TEST(ContentConfirm, TimeSamples) {
  struct Case {
    int type, format;
    const char* sample;
    const char* fields;
  } cases[] = {
      {4, 1, "Sun", "00040001"},
      {0, 0, "2017年01月15日 周日 12时31分25秒", "00000000"},
      {0, 2, "15/01/2017 12:31:25", "00000002"},
      {10, 0, "01秒", "000A0000"},
      {3, 2, "12:00", "00030002"},
  };
  // The content is a fixed sample for each type and format, the same on every run. The code is
  // 4101 followed by the type and the format as four hex digits each, so type 10 is 000A.
  for (const Case& c : cases) {
    Tobj m = material("时间1", "41010000");
    ContentFields f;
    content::fill(m, f);
    f.time.type = c.type;
    f.time.format = c.format;
    ContentShown shown = content::confirm(m, f, content::TabTime);
    EXPECT_EQ(m.content, g(c.sample));
    EXPECT_EQ(m.code, "4101" + QByteArray(c.fields));
    EXPECT_EQ(shown.row, 9);

    ContentFields back;
    content::fill(m, back);
    EXPECT_EQ(back.time.type, c.type);
    EXPECT_EQ(back.time.format, c.format);
  }
}

TEST(ContentConfirm, DynamicBorderEmptiesItsContent) {
  Tobj m = material("动态边框1", "92100000", "40;20");
  ContentFields f;
  content::fill(m, f);
  f.border.side = 1;
  f.border.style = 1;
  f.border.address = "255";
  ContentShown shown = content::confirm(m, f, content::TabBorder);
  // Address 255 is written as 00FF after the shape digit 5 for side 1 and style 1, and the
  // border's content text is emptied.
  EXPECT_EQ(m.code, "9210500FF");
  EXPECT_TRUE(m.content.isEmpty());
  EXPECT_EQ(shown.row, 8);
  EXPECT_TRUE(shown.text.isEmpty());
}

TEST(ContentConfirm, TextAndPictureLeaveTheCodeAlone) {
  Tobj text = material("字符1", "11010000");
  ContentFields f;
  content::fill(text, f);
  f.text = g("你好");
  // Text reports row 9 and picture row 6; neither confirm changes the code.
  EXPECT_EQ(content::confirm(text, f, content::TabText).row, 9);
  EXPECT_EQ(text.content, g("你好"));
  EXPECT_EQ(text.code, "11010000");

  Tobj picture = material("图片1", "30000000");
  content::fill(picture, f);
  f.pictureFile = "logo.bmp";
  ContentShown shown = content::confirm(picture, f, content::TabPicture);
  EXPECT_EQ(shown.row, 6);  // the picture's last grid row
  EXPECT_EQ(picture.content, "logo.bmp");
  EXPECT_EQ(picture.code, "30000000");
}

TEST(ContentConfirm, ShortCodeKeepsItsHeadExtended) {
  Tobj m = material("动态边框1", "92");
  ContentFields f;
  content::fill(m, f);
  content::confirm(m, f, content::TabBorder);
  // 92 is padded with 0 characters to a full head before the shape digit and address are written,
  // nine characters in all.
  EXPECT_EQ(m.code, "920000000");
}

TEST(ContentConfirm, PositionLock) {
  struct Case {
    int stored;
    bool shown;
  } cases[] = {{0, false}, {1, true}, {2, false}};
  for (const Case& c : cases) {
    Tobj m = material("字符1", "11010000");
    m.lock = c.stored;
    ContentFields f;
    // locked starts opposite to the expected value, so fill must overwrite it. Stored 1 shows as
    // locked, 0 and 2 as unlocked, and confirm writes 1 or 0, so 2 comes back as 0.
    f.locked = !c.shown;
    content::fill(m, f);
    EXPECT_EQ(f.locked, c.shown) << c.stored;
    content::confirm(m, f, content::TabText);
    EXPECT_EQ(m.lock, c.shown ? 1 : 0);
  }
}

TEST(ContentFill, FieldsReadFromTheCode) {
  struct Case {
    const char* code;
    const char* address;
    const char* byteCount;
  } cases[] = {
      {"6101", "0", "0"},                   // fields missing from a short code
      {"610101FE0030", "510", "48"},
      {"610100ff0030", "0", "48"},          // lower case counts 0
      {"6101000A012C", "10", "44"},         // high byte is the soft element
  };
  // Address and byte count are read as hex fields and shown in decimal: 01FE is 510 and 0030 is
  // 48. Fields missing from a short code read as 0, and so does lower-case ff.
  for (const Case& c : cases) {
    ContentFields f;
    ASSERT_EQ(content::fill(material("字符变量1", c.code), f), content::TabCharacter);
    EXPECT_EQ(f.character.address, QByteArray(c.address)) << c.code;
    EXPECT_EQ(f.character.byteCount, QByteArray(c.byteCount)) << c.code;
    EXPECT_EQ(f.character.softElement, 0) << c.code;
  }
}

TEST(ContentFill, BorderShapeAboveSevenReadsAsZero) {
  struct Case {
    const char* code;
    int side, style;
    const char* address;
  } cases[] = {{"92105000A", 1, 1, "10"}, {"921090010", 0, 0, "16"}, {"92104", 0, 1, "0"}};
  // The shape digit after 9210 gives side and style: 5 reads as side 1 and style 1, 4 as side 0
  // and style 1, and 9, being above 7, as 0 for both.
  for (const Case& c : cases) {
    ContentFields f;
    content::fill(material("动态边框1", c.code), f);
    EXPECT_EQ(f.border.side, c.side) << c.code;
    EXPECT_EQ(f.border.style, c.style) << c.code;
    EXPECT_EQ(f.border.address, QByteArray(c.address)) << c.code;
  }
}

TEST(ContentFill, UnknownKindLeavesTheFieldsAlone) {
  for (const char* code : {"", "0101", ":101", "A101"}) {
    ContentFields f;
    f.text = "kept";
    f.locked = true;
    Tobj m = material("x", code, "new");
    m.lock = 0;
    // A code with no known kind digit makes fill return -1 and leave the fields, text and lock
    // included, as they were.
    EXPECT_EQ(content::fill(m, f), -1) << code;
    EXPECT_EQ(f.text, "kept");
    EXPECT_TRUE(f.locked);
  }
}

TEST(ContentKeys, AcceptedCharacters) {
  using content::KeyField;
  struct Case {
    KeyField field;
    const char* current;
    QChar typed;
    bool accepted;
  } cases[] = {
      {KeyField::TableList, "", QChar('5'), true},
      {KeyField::TableList, "", QChar(','), true},
      {KeyField::TableList, "", QChar(';'), false},
      {KeyField::TableList, "12", QChar('\b'), false},
      {KeyField::Address, "", QChar('9'), true},
      {KeyField::Address, "", QChar(','), false},
      {KeyField::Address, "", QChar('-'), false},
      {KeyField::NumericDisplay, "", QChar('-'), true},
      {KeyField::NumericDisplay, "", QChar('.'), true},
      {KeyField::NumericDisplay, "", QChar('e'), false},
      {KeyField::NumericDisplay, "", QChar(0x4E00), false},
      {KeyField::Free, "", QChar(0x4E00), true},
      {KeyField::Free, "", QChar('\b'), true},
      {KeyField::OptionTable, "123456789012345", QChar('x'), true},
      {KeyField::OptionTable, "1234567890123456", QChar('x'), false},
      {KeyField::OptionTable, "1234567890123456", QChar('\b'), true},
  };
  // Table lists take digits and commas but no semicolon, and addresses take digits only. A numeric
  // display takes digits, minus and point, but no letter or CJK character; free text takes
  // anything. An option cell takes characters until its text holds 16, while backspace still
  // passes at 16.
  for (const Case& c : cases)
    EXPECT_EQ(content::keyAccepted(c.field, c.current, c.typed), c.accepted)
        << int(c.field) << " " << c.current << " " << int(c.typed.unicode());
}
