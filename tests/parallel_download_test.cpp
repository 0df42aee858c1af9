// One project to many virtual cards at once: ledcard-sim serving several
// cards from one process, and ledsign-cli download --cards reporting each.
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/cli_process.h"
#include "support/project_folder.h"

namespace {

// ledcard-sim --cards N on loopback with free ports, recording into out/k.
class CardFarmProcess {
 public:
  // Port 0 for both TCP and UDP lets the simulator take free ports. The constructor then reads the
  // first line it prints, a JSON object whose "cards" array gives each card's tcp port and outDir.
  // If the process does not start or print within 5 s, cards stays empty, and each test's size
  // assert fails instead of hanging.
  explicit CardFarmProcess(int count, QStringList more = {}) {
    process.start(QStringLiteral(LEDSIGN_BINARY_DIR "/ledcard-sim"),
                  QStringList{"--bind", "127.0.0.1", "--tcp-port", "0", "--udp-port", "0", "--cards",
                              QString::number(count), "--out-dir", dir.filePath("out")} + more);
    if (process.waitForStarted(5000) && process.waitForReadyRead(5000))
      cards = QJsonDocument::fromJson(process.readLine()).object()["cards"].toArray();
  }
  // Kills the simulator and waits up to 3 s for it, so it does not outlive the test that started
  // it.
  ~CardFarmProcess() {
    process.kill();
    process.waitForFinished(3000);
  }
  // k counts from 1, as the simulator's --silent-card numbers do, so cards[k - 1] is card k; k
  // must lie between 1 and cards.size().
  quint16 tcp(int k) const { return static_cast<quint16>(cards[k - 1].toObject()["tcp"].toInt()); }
  QString out(int k) const { return cards[k - 1].toObject()["outDir"].toString(); }
  // A cards file naming the given cards (from 1) over TCP, in that order.
  QString cardsFile(const QList<int>& which) {
    // The header line starts with '#'; the NoCard case below shows that such a line names no card.
    QByteArray text = "# link,address,port\n";
    for (int k : which) text += "tcp,127.0.0.1," + QByteArray::number(tcp(k)) + "\n";
    // files_ numbers each written file, cards1.csv, cards2.csv and so on, so a second call in the
    // same test does not overwrite a file an earlier run used.
    const QString path = dir.filePath(QStringLiteral("cards%1.csv").arg(++files_));
    ProjectFolder::write(path, text);
    return path;
  }

  // Holds out/, which the simulator records into, and the cards files; all of it goes when the
  // farm is destroyed.
  QTemporaryDir dir;
  QProcess process;
  QJsonArray cards;

 private:
  int files_ = 0;
};

class ParallelDownload : public ::testing::Test {
 protected:
  // One 128x64 page with two 8-line material blocks; the last four literals are adjacent, so they
  // join into the single line "7001100640000".
  void SetUp() override {
    ProjectFolder::writeLines(folder.prg("sign.prg"),
                              {"1,128,64,0,1", "1", "表格1", "0", "0", "40", "20", "3;2", "2010",
                               "1", "数值变量1", "0", "30", "48", "16", "123", "7001" "1" "0064" "0000"});
  }
  // Parses stdout as a JSON array; output that is not an array gives an empty one, so the size
  // asserts fail and print r.out.
  QJsonArray report(const CliResult& r) const { return QJsonDocument::fromJson(r.out).array(); }

  ProjectFolder folder;
};

TEST_F(ParallelDownload, SilentCardIsReportedFailedAndTheOthersGetThePage) {
  CardFarmProcess farm(4, {"--silent-card", "3"});
  ASSERT_EQ(farm.cards.size(), 4);
  // Cards are listed 1 to 4 in order, so report entry k - 1 belongs to card k.
  const CliResult r = runCli({"download", "fixed", folder.prg("sign.prg"), "--cards", farm.cardsFile({1, 2, 3, 4})});
  // Exit code 1 means the CLI ran but at least one card failed.
  EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("1 of 4 cards failed")) << r.err.toStdString();
  const QJsonArray cards = report(r);
  ASSERT_EQ(cards.size(), 4) << r.out.toStdString();
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const QJsonObject card = cards[k - 1].toObject();
    EXPECT_EQ(card["link"].toString(), "tcp");
    EXPECT_EQ(card["address"].toString(), "127.0.0.1");
    EXPECT_EQ(card["port"].toInt(), farm.tcp(k));
    const bool silent = k == 3;
    EXPECT_EQ(card["ok"].toBool(), !silent);
    EXPECT_EQ(card["message"].toString(), silent ? QStringLiteral("与显示板通信失败") : QStringLiteral("下载完成"));
    // Preamble and query only, or the whole page: the list and one block more.
    EXPECT_EQ(card["frames"].toInt(), silent ? 2 : 4);
    EXPECT_GT(card["seconds"].toDouble(), 0);
    // Only a card that took the whole download has page.png in its outDir; the silent card must
    // have none.
    const QString page = QDir(farm.out(k)).filePath("page.png");
    if (silent)
      EXPECT_FALSE(QFile::exists(page));
    else
      EXPECT_EQ(QImage(page).size(), QSize(128, 64));
  }
  // Keys in the documented order.
  EXPECT_TRUE(r.out.startsWith("[\n{\"link\":\"tcp\",\"address\":\"127.0.0.1\",\"port\":")) << r.out.toStdString();
}

TEST_F(ParallelDownload, ReportFollowsTheFileWhateverFinishesFirst) {
  // The silent card is first in the file, so it finishes last, yet its entry must still come
  // first.
  CardFarmProcess farm(3, {"--silent-card", "1"});
  ASSERT_EQ(farm.cards.size(), 3);
  // Two at a time: the silent card holds its slot through five attempts
  // while the other slot serves the rest.
  const CliResult r = runCli({"download", "variables", folder.prg("sign.prg"), "--cards",
                              farm.cardsFile({1, 2, 3}), "--jobs", "2"});
  EXPECT_EQ(r.exitCode, 1);
  const QJsonArray cards = report(r);
  ASSERT_EQ(cards.size(), 3) << r.out.toStdString();
  EXPECT_EQ(cards[0].toObject()["port"].toInt(), farm.tcp(1));
  EXPECT_EQ(cards[0].toObject()["message"].toString(), QStringLiteral("变量1下载不成功，重新再试"));
  EXPECT_EQ(cards[0].toObject()["frames"].toInt(), 1);  // one frame, sent five times
  for (int k : {2, 3}) {
    EXPECT_EQ(cards[k - 1].toObject()["port"].toInt(), farm.tcp(k));
    EXPECT_TRUE(cards[k - 1].toObject()["ok"].toBool());
    EXPECT_TRUE(QFile::exists(QDir(farm.out(k)).filePath("variables.json")));
  }

  // A new cards file without card 1 and with no --jobs; every card answers, so the exit code drops
  // to 0.
  const CliResult good = runCli({"download", "variables", folder.prg("sign.prg"), "--cards", farm.cardsFile({2, 3})});
  EXPECT_EQ(good.exitCode, 0) << good.out.toStdString();
  EXPECT_EQ(report(good).size(), 2);
}

TEST_F(ParallelDownload, CardsFileThatIsNotOneRefusesBeforeSending) {
  // Each bad file must be refused with exit code 2, a message naming the line, and empty stdout.
  // 99999 is above 65535, the largest TCP port.
  const struct { const char* name; QByteArray text; const char* says; } cases[] = {
      {"UnknownLink", "tcp,127.0.0.1,8012\nftp,127.0.0.1,21\n", "line 2"},
      {"PortOutOfRange", "tcp,127.0.0.1,99999\n", "line 1"},
      {"NoAddress", "udp\n", "line 1"},
      {"NoCard", "# nothing\n\n", "no card"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same path is rewritten for each case.
    const QString path = folder.program() + "cards.csv";
    ProjectFolder::write(path, c.text);
    const CliResult r = runCli({"download", "fixed", folder.prg("sign.prg"), "--cards", path});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  // Each card's link comes from the file alone.
  const CliResult mixed = runCli({"download", "fixed", folder.prg("sign.prg"), "--cards",
                                  folder.program() + "cards.csv", "--link", "udp"});
  EXPECT_EQ(mixed.exitCode, 2);
}

TEST_F(ParallelDownload, EstimateOpensNoLinkAndTheDownloadPrintsItsRealTime) {
  CardFarmProcess farm(1);
  ASSERT_EQ(farm.cards.size(), 1);
  // A single card given by --link, --address and --port rather than by a cards file.
  const QStringList link{"--link", "tcp", "--address", "127.0.0.1", "--port", QString::number(farm.tcp(1))};
  const CliResult estimate = runCli(QStringList{"download", "fixed", folder.prg("sign.prg"), "--estimate"} + link);
  EXPECT_EQ(estimate.exitCode, 0) << estimate.err.toStdString();
  // Preamble 6, query 19, list 80, block 1103; waits 3.2 s and the pacing.
  EXPECT_EQ(estimate.out, "{\"frames\":4,\"bytes\":1208,\"seconds\":3.26}\n");
  // An empty log.jsonl shows that the estimate sent nothing to the card.
  EXPECT_TRUE(ProjectFolder::read(QDir(farm.out(1)).filePath("log.jsonl")).isEmpty());

  const CliResult done = runCli(QStringList{"download", "fixed", folder.prg("sign.prg")} + link);
  EXPECT_EQ(done.exitCode, 0) << done.err.toStdString();
  EXPECT_TRUE(done.out.startsWith("{\"frames\":4,\"bytes\":1208,\"seconds\":3.26,\"realSeconds\":"))
      << done.out.toStdString();
  // The real run includes the 3.2 s of waits, so realSeconds must exceed 3.2.
  EXPECT_GT(QJsonDocument::fromJson(done.out).object()["realSeconds"].toDouble(), 3.2);
}

}  // namespace
