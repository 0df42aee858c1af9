#pragma once
// ledsign-cli run as a process, as automation uses it.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

struct CliResult {
  int exitCode = -1;  // -1 when it did not finish in time
  QByteArray out;
  QString err;
};

// `prepare` may set the process up before it starts (its files, its rights).
inline CliResult runCli(const QStringList& args,
                        const std::function<void(QProcess&)>& prepare = {}) {
  QProcess cli;
  if (prepare) prepare(cli);
  cli.start(QStringLiteral(LEDSIGN_BINARY_DIR "/ledsign-cli"), args);
  CliResult result;
  if (!cli.waitForFinished(60000)) return result;
  result.exitCode = cli.exitCode();
  result.out = cli.readAllStandardOutput();
  result.err = QString::fromUtf8(cli.readAllStandardError());
  return result;
}
