// --version and --help of the three executables. The editor answers them
// without a display, so the process runs with a platform that cannot start.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct Case {
  const char* name;
  const char* program;
  const char* option;
  const char* expectedStart;  // what stdout begins with
  const char* expectedText;   // what stdout holds as well
};

class ProgramOption : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramOption, AnswersOnStdoutAndExitsZero) {
  const Case& c = GetParam();
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With no display variables and the xcb platform forced, a GUI start cannot succeed, so exit
  // code 0 shows that the editor answered before opening a window.
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  env.insert("QT_QPA_PLATFORM", "xcb");
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(LEDSIGN_BINARY_DIR "/") + c.program, {c.option});
  // Up to 30 s for the process to finish; a timeout fails the test at once.
  ASSERT_TRUE(process.waitForFinished(30000));

  const QString out = QString::fromUtf8(process.readAllStandardOutput());
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  // On failure, stderr is printed for diagnosis.
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  EXPECT_TRUE(out.startsWith(c.expectedStart)) << out.toStdString();
  EXPECT_TRUE(out.contains(c.expectedText)) << out.toStdString();
}

// An empty expectedText is contained in any string, so the version cases check only how stdout
// begins. LEDSIGN_VERSION joins the adjacent literals at compile time.
INSTANTIATE_TEST_SUITE_P(
    Executables, ProgramOption,
    ::testing::Values(
        Case{"EditorVersion", "ledsign", "--version", "ledsign " LEDSIGN_VERSION "\n", ""},
        Case{"EditorHelp", "ledsign", "--help", "usage: ledsign [PROJECT.prg]\n", "--version"},
        Case{"CliVersion", "ledsign-cli", "--version", "ledsign-cli " LEDSIGN_VERSION "\n", ""},
        Case{"CliHelp", "ledsign-cli", "--help", "usage: ledsign-cli COMMAND ...\n",
             "ledsign-cli serial-config read|write"},
        Case{"CardSimVersion", "ledcard-sim", "--version", "ledcard-sim " LEDSIGN_VERSION "\n", ""},
        Case{"CardSimHelp", "ledcard-sim", "--help", "Usage: ", "--answer-from"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
