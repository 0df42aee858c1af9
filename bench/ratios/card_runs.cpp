/*
 * Starts the virtual card on loopback, reads the TCP port it reports, runs one ledsign-cli
 * download against it, then kills the card and works out the pacing floor from the JSON lines the
 * card logged. The card's ports are chosen by the card itself, so its first output line must be
 * read before the command line can be built. floorSeconds adds the pacing of each logged frame to
 * fixed waits that depend on the interface.
 */
#include "card_runs.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "process_run.h"

namespace {

// Each frame of length n costs (n + 1) × 501 ticks of 100 ns; for example, a frame of length 99
// gives 100 × 501 × 100e-9 = 0.00501 s.
constexpr double kTick = 100e-9;
constexpr double kPaceUnitTicks = 501;

// A missing log gives an empty list, so the floor then holds only the fixed waits; lines that are
// not JSON objects, or that lack "length", are skipped.
QList<int> frameLengths(const QString& logPath) {
  QList<int> lengths;
  QFile log(logPath);
  if (!log.open(QIODevice::ReadOnly)) return lengths;
  for (const QByteArray& line : log.readAll().split('\n')) {
    const QJsonObject entry = QJsonDocument::fromJson(line).object();
    if (entry.contains("length")) lengths << entry["length"].toInt();
  }
  return lengths;
}

}  // namespace

double floorSeconds(const QString& what, const QList<int>& lengths) {
  double seconds = 0;
  for (int n : lengths) seconds += (n + 1) * kPaceUnitTicks * kTick;
  if (what == "fixed") {
    // Every frame but the preamble is a receive, and the max keeps an empty log from giving −1;
    // three fixed frames add 0.5 + 1.0 + 0.2 + 0.5 × 2 = 2.7 s.
    const int receives = std::max<int>(0, int(lengths.size()) - 1);
    seconds += 0.5 + 1.0 + 0.2 + 0.5 * receives;
  } else {
    seconds += 0.5 * lengths.size();
  }
  return seconds;
}

DownloadRun downloadOnce(const QString& buildDir, const QString& project, const QString& what,
                         bool fast, const QString& scratch) {
  DownloadRun run;
  const QString log = QDir(scratch).filePath("card.jsonl");
  // Removing the old log keeps an earlier run's frames out of this run's floor.
  QFile::remove(log);
  QProcess card;
  card.start(buildDir + "/ledcard-sim", {"--bind", "127.0.0.1", "--tcp-port", "0", "--udp-port", "0", "--log",
                                         log, "--out-dir", QDir(scratch).filePath("card")});
  // Port 0 lets the card pick free ports, which it reports as a JSON object on its first output
  // line; the line must be waited for before it can be read.
  if (!card.waitForStarted(5000) || !card.waitForReadyRead(5000)) return run;
  const int port = QJsonDocument::fromJson(card.readLine()).object()["tcp"].toInt();
  QStringList args{buildDir + "/ledsign-cli", "download", what, project, "--link", "tcp",
                   "--address", "127.0.0.1", "--port", QString::number(port)};
  if (fast) args << "--fast";
  const ProcessRun cli = runProcess(args);
  // The card is stopped only after the command line has exited, and its log is read afterwards.
  card.kill();
  card.waitForFinished(3000);
  run.ok = cli.exitCode == 0;
  run.seconds = cli.seconds;
  run.floorSeconds = floorSeconds(what, frameLengths(log));
  return run;
}
