// ledsign-cli vartable on a stored project.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "base/gbk.h"
#include "support/cli_process.h"

namespace {

// Encodes a UTF-8 literal as GBK bytes, because the exported table is compared byte for byte in
// that encoding.
QByteArray g(const char* utf8) { return gbk::encode(QString::fromUtf8(utf8)); }

// Builds one export line. leftJustified pads each text with spaces or cuts it to its byte width,
// so the widths 8, 16, 26, 16 and 36 always give 102 bytes.
QByteArray cells(std::initializer_list<std::pair<QByteArray, int>> parts) {
  QByteArray line;
  for (const auto& [text, width] : parts) line += text.leftJustified(width, ' ', true);
  return line;
}

}  // namespace

TEST(VariableTableCli, ExportsTheProjectsVariables) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString project = QStringLiteral(LEDSIGN_TEST_DATA "/content/vars.prg");
  const QString out = dir.path() + "/VarList1.txt";
  // Writes the table to a file with -o. The expected layout is a caption line, an empty line, then
  // one CRLF-ended row per variable.
  ASSERT_EQ(runCli({"vartable", project, "-o", out}).exitCode, 0);

  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray written = file.readAll();
  const QByteArray expected =
      cells({{g("序号"), 8}, {g("起始地址 (字)"), 16}, {g("类型格式"), 26},
             {g("变量名称"), 16}, {g("坐标及初始值"), 36}}) + "\r\n\r\n" +
      cells({{"1", 8}, {"[ 0012 ]  18", 16}, {g("颜色+功能号"), 26}, {g("动态边框2"), 16},
             {"[ 0,0 ]   ", 36}}) + "\r\n" +
      cells({{"2", 8}, {"[ 0064 ]  100", 16}, {g("颜色+小数位+2字节整数"), 26},
             {g("数值变量1"), 16}, {"[ 8,16 ]   123", 36}}) + "\r\n" +
      cells({{"3", 8}, {"[ 0010 ]  16", 16}, {g("颜色+任意值+16字节字符串"), 26},
             {g("字符变量1"), 16}, {"[ 0,32 ]   ABC", 36}}) + "\r\n";
  EXPECT_EQ(written, expected);

  // Without -o the same bytes go to standard output.
  const CliResult printed = runCli({"vartable", project});
  ASSERT_EQ(printed.exitCode, 0);
  EXPECT_EQ(printed.out, written);
}

TEST(VariableTableCli, RefusesAMissingProject) {
  EXPECT_NE(runCli({"vartable", "/nonexistent/none.prg"}).exitCode, 0);
  // A project that does not exist fails with some nonzero code, while a missing argument gives
  // exactly 2.
  EXPECT_EQ(runCli({"vartable"}).exitCode, 2);
}
