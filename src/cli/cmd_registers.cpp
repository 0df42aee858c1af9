// ledsign-cli registers PROJECT.prg [-o MAP.csv]: the register map for the
// PLC side (UTF-8 CSV); the file's own bytes go to stdout without -o.
#include "app/register_map.h"
#include "base/text_file.h"
#include "cli/command.h"
#include "cli/project_loader.h"

namespace {

const char* kUsage = "registers PROJECT.prg [-o MAP.csv]";

int runRegisters(const QStringList& args) {
  QString project, out;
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
    cliError(QStringLiteral("usage: ledsign-cli %1").arg(kUsage));
    return 2;
  }
  auto loaded = loadProjectForCli(project);
  if (!loaded) return 1;
  const QByteArray csv = registermap::csvFile(loaded->editor.canvas.stackingOrder());
  if (out.isEmpty()) {
    cliOut(csv);
    return 0;
  }
  const QString error = textfile::writeBytes(out, csv);
  if (!error.isEmpty()) {
    cliError(QStringLiteral("ledsign-cli: %1").arg(error));
    return 1;
  }
  return 0;
}

const CliCommand reg("registers", kUsage, runRegisters);

}  // namespace
