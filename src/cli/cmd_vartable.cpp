// ledsign-cli vartable PROJECT.prg [-o OUT.txt]: the variable table export
// with the initial column widths; the file's own bytes (GBK, CR LF) go to
// stdout without -o.
#include "base/text_file.h"
#include "app/variable_table.h"
#include "cli/command.h"
#include "cli/project_loader.h"

namespace {

int runVartable(const QStringList& args) {
  QString project, out;
  for (int i = 0; i < args.size(); ++i) {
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
    cliError(QStringLiteral("usage: ledsign-cli vartable PROJECT.prg [-o OUT.txt]"));
    return 2;
  }
  auto loaded = loadProjectForCli(project);
  if (!loaded) return 1;
  const QList<QByteArray> lines = vartable::exportLines(
      vartable::rows(loaded->editor.canvas.stackingOrder()), vartable::initialWidths());
  if (out.isEmpty()) {
    QByteArray bytes;
    for (const QByteArray& line : lines) bytes += line + "\r\n";
    cliOut(bytes);
    return 0;
  }
  const QString error = textfile::writeLines(out, lines);
  if (!error.isEmpty()) {
    cliError(QStringLiteral("ledsign-cli: %1").arg(error));
    return 1;
  }
  return 0;
}

CliCommand reg("vartable", "vartable PROJECT.prg [-o OUT.txt]", runVartable);

}  // namespace
