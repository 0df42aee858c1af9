// The registers a variable reads, the register table as CSV, and the CSV
// field rules behind it.
#include <gtest/gtest.h>

#include "app/csv_text.h"
#include "app/register_csv.h"
#include "app/register_values.h"
#include "materials/material.h"

namespace {

// count is the number of words read and bytes the character length; bytes is 0 for kinds that read
// whole words.
struct BindingCase {
  const char* name;
  const char* code;
  std::optional<SoftElement> element;
  int address, count, bytes;
};

class RegisterBindingOf : public ::testing::TestWithParam<BindingCase> {};

TEST_P(RegisterBindingOf, ReadsTheContentDialogsFields) {
  const BindingCase& c = GetParam();
  Tobj m;
  m.code = c.code;
  const auto b = registerBinding(m);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(b->element, c.element);
  EXPECT_EQ(b->address, c.address);
  EXPECT_EQ(b->count, c.count);
  EXPECT_EQ(b->bytes, c.bytes);
}

// Addresses and lengths sit in the code as hex fields: 60110010000A holds 0010 for address 16 and
// 0A for 10 bytes, which need 5 words, and 5 bytes round up to 3. In the numeric codes, a fifth
// digit of 5 reads one word, while 0 (float) and 2 (double word) read two. 0064 is address 100.
INSTANTIATE_TEST_SUITE_P(
    Variables, RegisterBindingOf,
    ::testing::Values(
        BindingCase{"CharacterTenBytesInFiveWords", "60110010000A", SoftElement::D, 16, 5, 10},
        BindingCase{"CharacterOddBytesRoundUp", "601100100005", SoftElement::D, 16, 3, 5},
        BindingCase{"CharacterUnknownSoftElement", "60110010010A", std::nullopt, 16, 5, 10},
        BindingCase{"NumericOneWord", "7001500640000", SoftElement::D, 100, 1, 0},
        BindingCase{"NumericFloatTakesTwo", "7001000640000", SoftElement::D, 100, 2, 0},
        BindingCase{"NumericDoubleWordTakesTwo", "7001200640000", SoftElement::D, 100, 2, 0},
        BindingCase{"LabelOnD", "820100C820", SoftElement::D, 200, 1, 0},
        BindingCase{"LabelOnX", "8201000513", SoftElement::X, 5, 1, 0},
        BindingCase{"LabelOnY", "8201000500", SoftElement::Y, 5, 1, 0},
        BindingCase{"LabelUnknownSoftElement", "8201000530", std::nullopt, 5, 1, 0},
        BindingCase{"BorderReadsOneWord", "921000065", SoftElement::D, 101, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegisterBindingOf, OtherKindsReadNothing) {
  // Codes beginning 1, 2, 3 and 4 read no register.
  for (const char* code : {"11010000", "22100000", "30000000", "400100020001"}) {
    Tobj m;
    m.code = code;
    EXPECT_FALSE(registerBinding(m).has_value()) << code;
  }
}

// A D register keeps the low 16 bits, so -2 reads 0xFFFE and 0x12345 reads 0x2345. A coil set to 7
// reads 1.
TEST(RegisterValues, WordsKeepSixteenBitsAndCoilsOneBit) {
  RegisterValues v;
  v.set(SoftElement::D, 1, -2);
  v.set(SoftElement::D, 2, 0x12345);
  v.set(SoftElement::X, 1, 7);
  EXPECT_EQ(v.raw(SoftElement::D, 1), 0xFFFE);
  EXPECT_EQ(v.raw(SoftElement::D, 2), 0x2345);
  EXPECT_EQ(v.raw(SoftElement::X, 1), 1);
  EXPECT_EQ(v.raw(SoftElement::Y, 1), 0);  // elements do not share addresses
  EXPECT_EQ(v.raw(SoftElement::D, 3), 0);  // a register not held reads 0
}

QList<QByteArray> lines(std::initializer_list<const char*> texts) {
  QList<QByteArray> out;
  for (const char* t : texts) out << t;
  return out;
}

TEST(RegisterCsv, ReadsRegistersWithTheirElements) {
  // The header may carry a byte-order mark, any letter case, spaces and a trailing CR. Blank lines
  // are skipped, and element letters may be lower case. Both D 100 entries stay in the table.
  const RegisterTable table = readRegisterCsv(lines(
      {"\xEF\xBB\xBF" "Element, Address ,VALUE\r", "D,100,-2", "", " x , 7 , 1 ", "y,8,0", "D,100,5"}));
  ASSERT_EQ(table.error, QString());
  const std::vector<RegisterEntry> expected{{SoftElement::D, 100, -2},
                                            {SoftElement::X, 7, 1},
                                            {SoftElement::Y, 8, 0},
                                            {SoftElement::D, 100, 5}};
  EXPECT_EQ(table.entries, expected);
  const RegisterValues values = registerValuesOf(table.entries);
  EXPECT_EQ(values.raw(SoftElement::D, 100), 5);  // the last value of a register counts
  EXPECT_EQ(values.raw(SoftElement::X, 7), 1);
}

TEST(RegisterCsv, WrittenTableReadsBack) {
  const std::vector<RegisterEntry> entries{{SoftElement::D, 0, -32768},
                                           {SoftElement::D, 65535, 65535},
                                           {SoftElement::Y, 3, 1}};
  // Written lines have a lowercase header and no byte-order mark. D values at both ends of -32768
  // to 65535 survive the round trip.
  const QList<QByteArray> written = registerCsvLines(entries);
  EXPECT_EQ(written, lines({"element,address,value", "D,0,-32768", "D,65535,65535", "Y,3,1"}));
  const RegisterTable table = readRegisterCsv(written);
  EXPECT_EQ(table.error, QString());
  EXPECT_EQ(table.entries, entries);
}

struct CsvErrorCase {
  const char* name;
  std::vector<const char*> lines;
  const char* error;  // UTF-8
};

class RegisterCsvError : public ::testing::TestWithParam<CsvErrorCase> {};

TEST_P(RegisterCsvError, NamesTheLineAndWhatIsWrong) {
  QList<QByteArray> given;
  for (const char* l : GetParam().lines) given << l;
  const RegisterTable table = readRegisterCsv(given);
  EXPECT_EQ(table.error, QString::fromUtf8(GetParam().error));
}

INSTANTIATE_TEST_SUITE_P(
    RegisterCsv, RegisterCsvError,
    ::testing::Values(
        CsvErrorCase{"NoHeader", {"D,1,2"}, "数值表第 1 行：应为 element,address,value"},
        CsvErrorCase{"Empty", {"", ""}, "数值表没有 element,address,value 表头"},
        CsvErrorCase{"UnknownElement", {"element,address,value", "", "M,1,2"},
                     "数值表第 3 行：软元件应为 D、X 或 Y"},
        CsvErrorCase{"AddressTooHigh", {"element,address,value", "D,65536,0"},
                     "数值表第 2 行：地址应为 0 到 65535 的十进制数"},
        CsvErrorCase{"HexAddress", {"element,address,value", "D,0x10,0"},
                     "数值表第 2 行：地址应为 0 到 65535 的十进制数"},
        CsvErrorCase{"WordTooHigh", {"element,address,value", "D,1,65536"},
                     "数值表第 2 行：D 的数值应为 -32768 到 65535 的十进制数"},
        CsvErrorCase{"WordTooLow", {"element,address,value", "D,1,-32769"},
                     "数值表第 2 行：D 的数值应为 -32768 到 65535 的十进制数"},
        CsvErrorCase{"CoilNotABit", {"element,address,value", "X,1,2"},
                     "数值表第 2 行：线圈的数值应为 0 或 1"},
        CsvErrorCase{"TwoFields", {"element,address,value", "D,1"},
                     "数值表第 2 行：应有 element,address,value 三项"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unreadable file gives no entries and an error naming its path.
TEST(RegisterCsv, AMissingFileIsNamed) {
  const RegisterTable table = loadRegisterCsv(QStringLiteral("/nonexistent/values.csv"));
  EXPECT_TRUE(table.entries.empty());
  EXPECT_EQ(table.error, QStringLiteral("无法读取数值表 /nonexistent/values.csv"));
}

// A field holding a comma or quote is wrapped in quotes with inner quotes doubled. Empty and
// Chinese fields stay as they are, and an unclosed quote runs to the end of the line.
TEST(CsvText, QuotesWhatWouldSplitAField) {
  const QStringList fields{"a", "b,\"c\"", "", "中文"};
  const QByteArray line = csv::line(fields);
  EXPECT_EQ(line, QString::fromUtf8("a,\"b,\"\"c\"\"\",,中文").toUtf8());
  EXPECT_EQ(csv::fields(line), fields);
  EXPECT_EQ(csv::fields("\"open,quote"), QStringList{"open,quote"});
}

}  // namespace
