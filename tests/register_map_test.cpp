// The register map of the sample project, from the command line and from the
// variable table window.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "base/gbk.h"
#include "app/register_map.h"
#include "support/cli_process.h"
#include "support/scripted_operator.h"
#include "ui/tform8.h"

namespace {

// The sample project lies in the resources folder above the test data folder.
const QString kSample = QStringLiteral(LEDSIGN_TEST_DATA "/../../resources/prg/sample.prg");

// The expected map starts with a UTF-8 byte-order mark and uses CRLF line ends. Rows come as
// border, label, numeric and character variable, the same kind order the rows test below expects.
const char* const kSampleMap =
    "\xEF\xBB\xBF"
    "页,变量名称,类型,软元件,地址,地址(十六进制),读取,格式,选项数,选项\r\n"
    "2,动态边框1,动态边框,D,101,0x0065,1字,颜色+显示方式,,\r\n"
    "1,标签变量1,标签变量,D,200,0x00C8,1字,标签号,32,0=停止; 1=运行; 2=故障; 3=待机\r\n"
    "1,数值变量1,数值变量,D,100,0x0064,1字,单字数 靠右 0位小数,,\r\n"
    "1,字符变量1,字符变量,D,16,0x0010,10字节(5字),GBK字符串,,\r\n";

// The same bytes are expected whether the map is written with -o or printed. No project argument
// exits with 2, and an unreadable path exits with 1.
TEST(RegisterMapCli, WritesTheSampleProjectsMap) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.path() + "/map.csv";
  const CliResult written = runCli({"registers", kSample, "-o", out});
  ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray(kSampleMap));

  const CliResult printed = runCli({"registers", kSample});
  ASSERT_EQ(printed.exitCode, 0);
  EXPECT_EQ(printed.out, QByteArray(kSampleMap));

  EXPECT_EQ(runCli({"registers"}).exitCode, 2);
  EXPECT_EQ(runCli({"registers", "/nonexistent/none.prg"}).exitCode, 1);
}

// The name is stored as GBK bytes, as a project holds it, and the page defaults to 1.
Tobj variable(const char* name, const QByteArray& code, int page = 1) {
  Tobj m;
  m.name = gbk::encode(QString::fromUtf8(name));
  m.code = code;
  m.page = page;
  return m;
}

TEST(RegisterMap, RowsTellWhatEachVariableReads) {
  QByteArray label = "8101000513";  // X5, 128 options
  // The label text is GBK-encoded, padded with spaces to 15 bytes and followed by '1'. Its comma
  // and quotes exercise the CSV quoting checked below.
  label += gbk::encode(QStringLiteral("关,\"急\"")).leftJustified(15, ' ') + '1';
  const std::vector<Tobj> materials{
      variable("数值变量3", "7101H02000000", 2),  // float, 3 places, D512
      variable("数值变量4", "7101300100000"),     // no number type
      variable("字符变量2", "610100200105"),      // an unknown soft element
      variable("标签变量7", label),
      variable("字符1", "11010000"),               // not a variable: not listed
  };
  std::vector<const Tobj*> order;
  for (const Tobj& m : materials) order.push_back(&m);
  // Rows follow kind rather than the order given: the label, then the numerics, then the character
  // variable, and 字符1 is left out. The character variable's 5 bytes round up to 3 words, and its
  // unknown soft element leaves that cell empty.
  const std::vector<QStringList> expected{
      {"1", "标签变量7", "标签变量", "X", "5", "0x0005", "1位", "标签号", "128", "0=关,\"急\""},
      {"2", "数值变量3", "数值变量", "D", "512", "0x0200", "2字", "浮点数 靠左 3位小数", "", ""},
      {"1", "数值变量4", "数值变量", "D", "16", "0x0010", "2字", "", "", ""},
      {"1", "字符变量2", "字符变量", "", "32", "0x0020", "5字节(3字)", "GBK字符串", "", ""},
  };
  EXPECT_EQ(registermap::rows(order), expected);
  // A label text with a comma and quotes stays one field.
  EXPECT_TRUE(registermap::csvFile(order).contains(
      QString::fromUtf8(",128,\"0=关,\"\"急\"\"\"\r\n").toUtf8()));
}

TEST(RegisterMapButton, ExportsBesideTheVariableTable) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::vector<Tobj> materials{variable("数值变量1", "7001500640000")};
  ScriptedOperator op;
  const QString folder = dir.path() + "/";
  // The form gets the folder and a callback returning the variables to export.
  TForm8 form(op, folder, [&] { return std::vector<const Tobj*>{&materials[0]}; });
  QPushButton* button = form.findChild<QPushButton*>(QStringLiteral("Button3"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("导出寄存器表"));

  // The scripted operator answers the save dialog with this path. The expected caption joins the
  // folder and the proposed name with '|'.
  op.files = {folder + "map.csv"};
  button->click();
  ASSERT_EQ(op.calls.size(), 1);
  EXPECT_EQ(op.calls[0].kind, "save");
  EXPECT_EQ(op.calls[0].text, QStringLiteral("CSV文件 (*.csv)"));
  EXPECT_EQ(op.calls[0].caption, folder + "|RegisterMap.csv");
  QFile file(folder + "map.csv");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), registermap::csvFile({&materials[0]}));

  // Cancelled: nothing written, nothing said.
  op.calls.clear();
  // op.files is not refilled before this click, and nothing may be written or said.
  button->click();
  EXPECT_TRUE(op.messages().isEmpty());

  // A file that cannot be written is reported.
  op.files = {folder + "missing/dir/map.csv"};
  // The missing folders make the write fail, and that must produce exactly one 出错提示 message.
  button->click();
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_EQ(op.messages()[0].caption, QStringLiteral("出错提示"));
}

}  // namespace
