/*
 * Runs one export subcommand: parses PROJECT.prg [-o OUT], loads the project, asks fileOf for the
 * file's bytes and writes them to OUT or to stdout; exit code 2 means bad usage and 1 a failed
 * load or write.
 */
#include "cli/project_export.h"

#include "base/text_file.h"
#include "cli/command.h"

int runProjectExport(const QStringList& args, const char* usage,
                     const std::function<QByteArray(CliProject&)>& fileOf) {
  QString project, out;
  // A second positional argument, any other option, or a trailing -o with no value falls to the
  // else branch, which clears project so the usage line is printed.
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      out = args[++i];
    } else if (project.isEmpty() && !args[i].startsWith('-')) {
      project = args[i];
    } else {
      project.clear();
      break;
    }
  }
  if (project.isEmpty()) {
    cliError(QStringLiteral("usage: ledsign-cli %1").arg(QString::fromUtf8(usage)));
    return 2;
  }
  auto loaded = loadProjectForCli(project);
  // loadProjectForCli has already put the reason on stderr.
  if (!loaded) return 1;
  const QByteArray bytes = fileOf(*loaded);
  if (out.isEmpty()) {
    cliOut(bytes);
    return 0;
  }
  const QString error = textfile::writeBytes(out, bytes);
  if (!error.isEmpty()) {
    cliError(QStringLiteral("ledsign-cli: %1").arg(error));
    return 1;
  }
  return 0;
}
