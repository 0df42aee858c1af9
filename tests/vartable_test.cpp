// The variable table's rows and its export.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/gbk.h"
#include "app/variable_table.h"
#include "support/scripted_operator.h"

namespace {

QByteArray g(const char* utf8) { return gbk::encode(QString::fromUtf8(utf8)); }

// Builds a material with a GBK name and content. x and y appear as the [ x,y ] part of the last
// column.
Tobj variable(const char* name, const char* code, const char* contentText, int x = 0, int y = 0) {
  Tobj m;
  m.name = g(name);
  m.code = code;
  m.content = g(contentText);
  m.x = x;
  m.y = y;
  return m;
}

// Pointers into materials in the form vartable::rows takes. They stay valid only while the vector
// is unchanged.
std::vector<const Tobj*> pointers(const std::vector<Tobj>& materials) {
  std::vector<const Tobj*> out;
  for (const Tobj& m : materials) out.push_back(&m);
  return out;
}

QByteArray padded(const QByteArray& text, int width) {
  return text.leftJustified(width, ' ', true);
}

}  // namespace

TEST(VariableTable, RowsComeInPassOrder) {
  std::vector<Tobj> materials{
      variable("数值变量1", "710150064000000", "123", 8, 16),
      variable("字符1", "11010000", "x"),
      variable("字符变量1", "61010010000A", "ABC", 0, 32),
      variable("动态边框2", "921000012", "40;20", 1, 2),
      variable("字符变量101", "61010010000A", "ABC"),
      variable("数值变量1", "7101000FF0000", "dup"),  // behind the first of that name
  };
  // Only three of the six materials make rows. The code-11010000 material, 字符变量101 and the
  // repeated 数值变量1 give none. Rows come by kind: the 9-coded border, then the 7-coded numeric,
  // then the 6-coded string, numbered from 1.
  std::vector<vartable::Row> rows = vartable::rows(pointers(materials));
  ASSERT_EQ(rows.size(), 3u);

  // The border's code 921000012, read from its sixth character, gives 0012, which is 18. A border
  // shows its coordinates only, so its content 40;20 is not appended.
  EXPECT_EQ(rows[0], (vartable::Row{"1", "[ 0012 ]  18", g("颜色+功能号"), g("动态边框2"),
                                    "[ 1,2 ]   "}));
  // In 710150064000000 the format character '5' at index 4 selects the 2-byte integer text, and
  // 0064 gives 100.
  EXPECT_EQ(rows[1], (vartable::Row{"2", "[ 0064 ]  100", g("颜色+小数位+2字节整数"),
                                    g("数值变量1"), "[ 8,16 ]   123"}));
  EXPECT_EQ(rows[2], (vartable::Row{"3", "[ 0010 ]  16", g("颜色+任意值+10字节字符串"),
                                    g("字符变量1"), "[ 0,32 ]   ABC"}));
}

TEST(VariableTable, LabelRowShowsItsDisplayValue) {
  std::vector<Tobj> materials{variable("标签变量3", "8101002000", "Lab3", 4, 5)};
  std::vector<vartable::Row> rows = vartable::rows(pointers(materials));
  ASSERT_EQ(rows.size(), 1u);
  // The label's address 0020 is 32 in decimal, and its content Lab3 follows the coordinates.
  EXPECT_EQ(rows[0], (vartable::Row{"1", "[ 0020 ]  32", g("颜色+标签号"), g("标签变量3"),
                                    "[ 4,5 ]   Lab3"}));
}

// addressText takes four characters from the 1-based position first, prints them as they are, then
// adds their hex value in decimal. For example, 00FF gives 255, and the expected decimal for 00ff
// is 0.
TEST(VariableTable, AddressText) {
  struct Case {
    const char* code;
    int first;
    const char* text;
  } cases[] = {
      {"61010064", 5, "[ 0064 ]  100"},
      {"610100FF", 5, "[ 00FF ]  255"},
      {"610100ff", 5, "[ 00ff ]  0"},
      {"61010", 5, "[ 0 ]  0"},
      {"92100012", 6, "[ 012 ]  288"},  // the missing fourth character counts 0
      {"9210", 6, "[  ]  0"},
  };
  // Past the end of the code the brackets stay empty and the value is 0, as in the 9210 case.
  for (const Case& c : cases)
    EXPECT_EQ(vartable::addressText(c.code, c.first), QByteArray(c.text)) << c.code;
}

TEST(VariableTable, NumericFormatText) {
  struct Case {
    char format;
    const char* text;
  } cases[] = {{'0', "颜色+小数位+4字节浮点数"}, {'5', "颜色+小数位+2字节整数"},
               {'6', "颜色+小数位+4字节整数"},   {'E', "颜色+小数位+2字节整数"},
               {'3', ""},                          {'/', ""}};
  for (const Case& c : cases) {
    // The code is 7101 + format + eight zeros, which puts the format character at index 4, where
    // the numeric rows read it.
    Tobj m = variable("数值变量1", "7101", "1");
    m.code += c.format;
    m.code += "00000000";
    std::vector<vartable::Row> rows = vartable::rows({&m});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], g(c.text)) << c.format;
  }
}

TEST(VariableTable, ExportLinesHaveFixedCells) {
  std::vector<Tobj> materials{
      variable("数值变量1", "710150064000000", "123", 8, 16),
      variable("字符变量1", "610100100030",
               "一二三四五六七八九十一二三四五六七八九十一二三四", 0, 32),
  };
  // initialWidths gives cells of 8 + 16 + 26 + 16 + 36 = 102 bytes. exportLines returns captions,
  // an empty line and one line per row, with no line endings; exportTable adds CRLF to each.
  QList<QByteArray> lines =
      vartable::exportLines(vartable::rows(pointers(materials)), vartable::initialWidths());
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], padded(g("序号"), 8) + padded(g("起始地址 (字)"), 16) +
                          padded(g("类型格式"), 26) + padded(g("变量名称"), 16) +
                          padded(g("坐标及初始值"), 36));
  EXPECT_EQ(lines[1], QByteArray());
  EXPECT_EQ(lines[2], padded("1", 8) + padded("[ 0064 ]  100", 16) +
                          padded(g("颜色+小数位+2字节整数"), 26) + padded(g("数值变量1"), 16) +
                          padded("[ 8,16 ]   123", 36));
  // A cut may fall inside a double-byte character: 11 + 25 bytes of the value.
  EXPECT_EQ(lines[3].right(36), "[ 0,32 ]   " + g("一二三四五六七八九十一二三四").left(25));
  // The last value is 24 double-byte characters, which is 48 bytes, yet that line still ends at
  // 102 bytes.
  for (int i : {0, 2, 3}) EXPECT_EQ(lines[i].size(), 102) << i;
}

TEST(VariableTable, CellWidthsFollowTheColumnWidths) {
  std::vector<Tobj> materials{variable("动态边框1", "921000001", "")};
  // The byte counts match width / 8 + 4 in integer division. The same rule turns 36 into 8 and 260
  // into 36. Here "[ 00" is the address cut to 4 bytes, and 颜色+ is 5 GBK bytes.
  QList<QByteArray> lines =
      vartable::exportLines(vartable::rows(pointers(materials)), {0, 7, 8, 100, 1000});
  // 4, 4, 5, 16 bytes; a column wider than its text + 66 blanks stops there.
  EXPECT_EQ(lines[2], "1   [ 00" + g("颜色+") + padded(g("动态边框1"), 16) +
                          padded("[ 0,0 ]   ", 10 + 66));
}

TEST(VariableTable, ExportWritesTheShownTable) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.path() + "/";
  std::vector<Tobj> materials{variable("数值变量1", "710150064000000", "123")};
  std::vector<vartable::Row> rows = vartable::rows(pointers(materials));

  ScriptedOperator op;
  // op.files answers the save dialogs in order, so the first export goes to one.txt and the second
  // to two.txt.
  op.files = {folder + "one.txt", folder + "two.txt"};
  ASSERT_TRUE(vartable::exportTable(op, folder, rows, vartable::initialWidths()));
  ASSERT_TRUE(vartable::exportTable(op, folder, {}, vartable::initialWidths()));
  // Each export opens one save dialog. It uses the TXT filter and a caption that joins the folder
  // and the default name VarList1.txt with a bar.
  ASSERT_EQ(op.calls.size(), 2);
  EXPECT_EQ(op.calls[0].kind, "save");
  EXPECT_EQ(op.calls[0].text, QStringLiteral("TXT文本 (*.Txt)"));
  EXPECT_EQ(op.calls[0].caption, folder + "|VarList1.txt");

  QFile one(folder + "one.txt"), two(folder + "two.txt");
  ASSERT_TRUE(one.open(QIODevice::ReadOnly));
  ASSERT_TRUE(two.open(QIODevice::ReadOnly));
  const QByteArray first = one.readAll();
  const QByteArray second = two.readAll();
  // The header, the empty line and the single row each end with CRLF.
  EXPECT_EQ(first.count("\r\n"), 3);
  EXPECT_TRUE(first.contains("\r\n\r\n1       [ 0064 ]  100"));
  // No materials: the caption line and the empty line only.
  EXPECT_EQ(second, first.left(first.indexOf("\r\n") + 2) + "\r\n");
}

TEST(VariableTable, ExportCancelledOrFailing) {
  ScriptedOperator op;
  // With no file queued, the dialog counts as cancelled: the export returns false and shows no
  // message.
  EXPECT_FALSE(vartable::exportTable(op, "/tmp/", {}, vartable::initialWidths()));
  EXPECT_TRUE(op.messages().isEmpty());

  op.files = {"/nonexistent-folder-for-ledsign/VarList1.txt"};
  // A path in a folder that does not exist cannot be opened. The export returns false and shows
  // exactly one error message.
  EXPECT_FALSE(vartable::exportTable(op, "/tmp/", {}, vartable::initialWidths()));
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_FALSE(op.messages()[0].text.isEmpty());
  EXPECT_EQ(op.messages()[0].caption, QStringLiteral("出错提示"));
}
