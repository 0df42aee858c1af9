#pragma once
// Subcommands of ledsign-cli register themselves by name.
#include <QString>
#include <QStringList>

#include <functional>

using CliRun = std::function<int(const QStringList& args)>;

struct CliCommand {
  CliCommand(const char* name, const char* usage, CliRun run);
};

// Writes text to stderr as UTF-8 followed by a line end.
void cliError(const QString& text);
// Writes text to stdout as UTF-8 (no line end added).
void cliOut(const QByteArray& utf8);
// The program folder (prg/, bmp/, sys.ini) with a trailing separator.
QString cliProgramFolder();
