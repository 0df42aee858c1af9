#pragma once
// The virtual card ledcard-sim started as a process on loopback, with its log
// and its decoded output (page.png, variables.json) in a temporary folder.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class CardSimProcess {
 public:
  // On loopback TCP and UDP with free ports, unless `more` asks for a --pty.
  explicit CardSimProcess(QStringList more = {}) {
    QStringList args;
    if (!more.contains("--pty")) args = {"--bind", "127.0.0.1", "--tcp-port", "0", "--udp-port", "0"};
    args << more << "--log" << dir.filePath("log.jsonl") << "--out-dir" << out();
    process.start(QStringLiteral(LEDSIGN_BINARY_DIR "/ledcard-sim"), args);
    if (process.waitForStarted(5000) && process.waitForReadyRead(5000))
      ready = QJsonDocument::fromJson(process.readLine()).object();
  }
  ~CardSimProcess() {
    process.kill();
    process.waitForFinished(3000);
  }
  quint16 tcpPort() const { return static_cast<quint16>(ready["tcp"].toInt()); }
  quint16 udpPort() const { return static_cast<quint16>(ready["udp"].toInt()); }
  QString out() const { return dir.filePath("out"); }
  QList<QJsonObject> log() const {
    QList<QJsonObject> entries;
    QFile file(dir.filePath("log.jsonl"));
    if (file.open(QIODevice::ReadOnly))
      for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty()) entries.append(QJsonDocument::fromJson(line).object());
    return entries;
  }
  QStringList kinds() const {
    QStringList out;
    for (const QJsonObject& e : log()) out << e["kind"].toString();
    return out;
  }

  QTemporaryDir dir;
  QProcess process;
  QJsonObject ready;
};
