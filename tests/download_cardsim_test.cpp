// Both downloads end to end against the virtual card over loopback, from the
// core and from ledsign-cli.
#include <QDir>
#include <QImage>
#include <QJsonArray>

#include "support/download_fixture.h"
#include "link/download_fixed.h"
#include "link/download_variables.h"
#include "materials/page_image.h"
#include "support/card_sim.h"
#include "support/cli_process.h"
#include "support/project_folder.h"

namespace {

// Runs the real TpicForm against a separately started card simulator, so the frames cross an
// actual TCP loopback link instead of a scripted board.
class DownloadToCardSim : public DownloadTest {
 protected:
  void SetUp() override {
    // An empty ready string means the simulator process never reported that it was listening, and
    // no test can proceed.
    ASSERT_FALSE(sim.ready.isEmpty()) << "ledcard-sim did not start";
    project.signWidth = 256;
    project.signHeight = 64;
    project.colourType = 1;
    // The address is loopback; the TCP port comes from the simulator through LinkPorts, since the
    // simulator chooses it at start-up.
    settings = LinkSettings{"COM1", "127.0.0.1", 0};
    LinkPorts ports;
    ports.tcp = sim.tcpPort();
    real = std::make_unique<TpicForm>(settings, op, systemClock, ports);
  }

  CardSimProcess sim;
  SystemClock systemClock;
  std::unique_ptr<TpicForm> real;
};

TEST_F(DownloadToCardSim, CardDecodesThePageImageOfPageOne) {
  add("表格1", 1, 4, 2, 60, 30, "2010", "3;2");     // red
  add("表格2", 1, 100, 20, 60, 40, "2110", "4;3");  // green, across the block boundary
  add("表格3", 1, 200, 0, 50, 64, "2210", "2;2");   // yellow
  // Only page one is sent, so this material must not reach the card's image.
  add("表格4", 2, 0, 0, 256, 64, "2010", "8;4");    // another page: not sent
  add("时间3", 1, 8, 40, 64, 16, "4213" "0002" "0003");
  ASSERT_TRUE(downloadFixed(*real, project));
  EXPECT_TRUE(messages().isEmpty());
  // One area-content frame per 128-dot-wide block of the 256 by 64 page, plus one for the clock of
  // the time material on page one.
  EXPECT_EQ(sim.kinds(), (QStringList{"preamble", "board-query", "project-list", "area-content",
                                      "area-content", "area-content"}));
  const QList<QJsonObject> log = sim.log();
  // Frames 2 to 5 are the project list and the three area-content frames, all of which the
  // simulator must find correctly sized.
  for (int i = 2; i < 6; ++i) EXPECT_TRUE(log[i]["lengthsValid"].toBool()) << i;
  // The last frame is the clock, decoded by the simulator from the time material's code.
  EXPECT_EQ(log[5]["clock"].toObject(),
            (QJsonObject{{"type", 2}, {"format", 3}, {"colour", 0x33}, {"fontSize", 0x23}}));

  RenderContext ctx;
  ctx.colourType = 1;
  // The expected image is composed the same way the download composes it, with the dual-colour
  // setting of the project.
  const QImage composed = composeFixedPage(project.materials, 256, 64, ctx);
  const QImage decoded(QDir(sim.out()).filePath("page.png"));
  ASSERT_EQ(decoded.size(), QSize(256, 64));
  int lit = 0, mismatches = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 256; ++x) {
      const QRgb c = composed.pixel(x, y), d = decoded.pixel(x, y);
      // A composed dot counts as red from half intensity of red, and as green from half intensity
      // of green or any blue at all, since blue is weighted by 256.
      const bool red = qRed(c) >= 128, green = qGreen(c) + 256 * qBlue(c) >= 128;
      lit += red || green;
      // The decoded image shows a lit plane as full intensity, so each plane of each dot must
      // agree with the composed image.
      mismatches += (qRed(d) == 255) != red || (qGreen(d) == 255) != green;
    }
  // A blank page would also give no mismatches, so at least one dot must be lit.
  EXPECT_GT(lit, 0);
  EXPECT_EQ(mismatches, 0);
}

TEST_F(DownloadToCardSim, CardReadsTheVariableTableAndLabelPages) {
  add("数值变量1", 1, 0, 0, 48, 16, "7001" "1" "0064" "0000", "123");
  add("标签变量1", 1, 0, 20, 48, 16, "8102" "00C8" "01" + QByteArray(600, 'L'));
  ASSERT_TRUE(downloadVariables(*real, project));
  EXPECT_TRUE(messages().isEmpty());
  // Two frames for the variable table and one per label page; the 600 bytes of labels here take
  // two pages.
  EXPECT_EQ(sim.kinds(), (QStringList{"table-half", "table-half", "label-page", "label-page"}));
  // Every frame must arrive with a valid CRC by the simulator's check.
  for (const QJsonObject& e : sim.log()) EXPECT_TRUE(e["crcValid"].toBool());
  QFile file(QDir(sim.out()).filePath("variables.json"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonArray records = QJsonDocument::fromJson(file.readAll()).array();
  EXPECT_EQ(records,
            (QJsonArray{QJsonObject{{"kindColour", 0x21}, {"fontSize", 0x11}, {"register", 100},
                                    {"format", 1}, {"chars", 6}, {"x", 0}, {"y", 32}, {"slot", 1}},
                        QJsonObject{{"kindColour", 0x32}, {"fontSize", 0x12}, {"register", 200},
                                    {"format", 1}, {"chars", 4}, {"x", 0}, {"y", 52}, {"slot", 2}}}));
}

TEST_F(DownloadToCardSim, MoreVariablesThanTheTableHoldsReachNothing) {
  for (int n = 1; n <= 85; ++n)
    add(("数值变量" + QByteArray::number(n)).constData(), 1, 0, 0, 48, 16, "7001" "1" "0064" "0000");
  // 85 variables exceed the table, so the download refuses before sending anything, and the
  // simulator neither logs a frame nor writes a variables file.
  EXPECT_FALSE(downloadVariables(*real, project));
  EXPECT_EQ(messages(), QStringList{QStringLiteral("变量总量超过84个|出错提示")});
  EXPECT_TRUE(sim.log().isEmpty());
  EXPECT_FALSE(QFile::exists(QDir(sim.out()).filePath("variables.json")));
}

TEST(DownloadCli, DownloadsAProjectFileAndReportsFailuresOnStderr) {
  CardSimProcess sim;
  ASSERT_FALSE(sim.ready.isEmpty());
  ProjectFolder folder;
  ProjectFolder::writeLines(folder.prg("sign.prg"),
                            {"1,128,64,0,1", "1", "表格1", "0", "0", "40", "20", "3;2", "2010",
                             "1", "数值变量1", "0", "30", "48", "16", "123", "7001" "1" "0064" "0000"});
  ProjectFolder::writeLines(folder.prg("empty.prg"), {"1,128,64,0,1"});
  const QString tcp = QString::number(sim.tcpPort()), udp = QString::number(sim.udpPort());

  // Each CLI download starts with the link kind, address and port given as options; the fixed
  // download must leave a page image of the project's sign size.
  CliResult fixed = runCli({"download", "fixed", folder.prg("sign.prg"), "--link", "tcp", "--address",
                         "127.0.0.1", "--port", tcp});
  EXPECT_EQ(fixed.exitCode, 0) << fixed.err.toStdString();
  EXPECT_EQ(QImage(QDir(sim.out()).filePath("page.png")).size(), QSize(128, 64));

  CliResult variables = runCli({"download", "variables", folder.prg("sign.prg"), "--link", "udp",
                             "--address", "127.0.0.1", "--port", udp});
  EXPECT_EQ(variables.exitCode, 0) << variables.err.toStdString();
  EXPECT_TRUE(QFile::exists(QDir(sim.out()).filePath("variables.json")));

  CliResult empty = runCli({"download", "variables", folder.prg("empty.prg"), "--link", "tcp",
                         "--address", "127.0.0.1", "--port", tcp});
  // A project with no materials fails with its reason on stderr.
  EXPECT_NE(empty.exitCode, 0);
  EXPECT_TRUE(empty.err.contains(QStringLiteral("项目无内容"))) << empty.err.toStdString();

  // An unknown download kind is a usage error with exit code 2.
  CliResult usage = runCli({"download", "everything", folder.prg("sign.prg")});
  EXPECT_EQ(usage.exitCode, 2);
}

TEST(DownloadCli, FastDownloadSendsTheFramesOfTheOrdinaryOne) {
  ProjectFolder folder;
  ProjectFolder::writeLines(folder.prg("sign.prg"),
                            {"1,256,64,1,1", "1", "表格1", "0", "0", "40", "20", "3;2", "2010",
                             "1", "时间1", "8", "40", "64", "16", "12", "4213" "0002" "0003"});
  QList<QStringList> frames;
  // Runs the same project twice, each against a fresh simulator, without and with --fast,
  // recording every frame as hex.
  for (const char* fast : {"", "--fast"}) {
    CardSimProcess sim;
    ASSERT_FALSE(sim.ready.isEmpty());
    QStringList args{"download", "fixed", folder.prg("sign.prg"), "--address", "127.0.0.1",
                     "--port", QString::number(sim.tcpPort())};
    if (*fast) args << fast;
    const CliResult r = runCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList hex;
    for (const QJsonObject& e : sim.log()) hex << e["hex"].toString();
    frames << hex;
  }
  // Six frames in both runs, and byte for byte the same: fast replies change only the waits, not
  // what is sent.
  EXPECT_EQ(frames[0].size(), 6);
  EXPECT_EQ(frames[1], frames[0]);
}

}  // namespace
