// ledsign-cli preview: the sample project with a register table.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "app/editor.h"
#include "app/register_csv.h"
#include "app/value_preview.h"
#include "support/cli_process.h"
#include "support/project_folder.h"
#include "support/scripted_operator.h"

namespace {

// The resources folder sits two levels above the test data folder.
const QString kResources = QStringLiteral(LEDSIGN_TEST_DATA "/../../resources/");

class PreviewCli : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  // Writes the file only when bytes are given; with none it just returns the path, as used for
  // output images.
  QString file(const char* name, const QByteArray& bytes = {}) {
    const QString path = dir.path() + "/" + name;
    if (!bytes.isEmpty()) ProjectFolder::write(path, bytes);
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(PreviewCli, DrawsThePageAsTheEditorsPreviewDoes) {
  // Lines end in CRLF; splitting on '\n' at the expected-image step leaves a '\r' on each piece,
  // the same bytes the CLI reads from v.csv.
  const QByteArray values = "element,address,value\r\nD,100,-42\r\nD,16,17217\r\nD,200,2\r\n";
  const QString out = file("page.png");
  const CliResult run = runCli({"preview", kResources + "prg/sample.prg", "--values", file("v.csv", values),
                                "--page", "1", "--zoom", "2", "-o", out});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

  ScriptedOperator op;
  Editor editor(op);
  editor.startUp(kResources);
  editor.projectPath = kResources + "prg/sample.prg";
  editor.load();
  // Builds the expected image in-process from the editor's own load of the same project, page 1,
  // zoom 2 and register values.
  const QImage expected = previewPage(downloadProjectOf(editor.canvas, editor.pageCount), 1, 2,
                                      registerValuesOf(readRegisterCsv(values.split('\n')).entries));
  const QImage written(out);
  // Zoom 2 doubles the sign's 128x64 dots to 256x128 pixels.
  ASSERT_EQ(written.size(), QSize(256, 128));
  // Both images are converted to RGB32 so that only the pixels are compared, not the stored
  // format.
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

TEST_F(PreviewCli, RefusesABadTableOrMissingArguments) {
  const QString project = kResources + "prg/sample.prg";
  const QString bad = file("bad.csv", "element,address,value\nD,100,big\n");
  const CliResult refused = runCli({"preview", project, "--values", bad, "-o", file("x.png")});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("数值表第 2 行")));

  // Missing --values, missing -o, or a zoom of 6 are refused with exit code 2.
  EXPECT_EQ(runCli({"preview", project, "-o", file("x.png")}).exitCode, 2);
  EXPECT_EQ(runCli({"preview", project, "--values", bad}).exitCode, 2);
  EXPECT_EQ(runCli({"preview", project, "--values", bad, "--zoom", "6", "-o", file("x.png")}).exitCode, 2);
}

}  // namespace
