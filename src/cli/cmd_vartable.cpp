// ledsign-cli vartable PROJECT.prg [-o OUT.txt]: the variable table export
// with the initial column widths; the file's own bytes (GBK, CR LF) go to
// stdout without -o.
#include "app/variable_table.h"
#include "base/text_file.h"
#include "cli/command.h"
#include "cli/project_export.h"

namespace {

const char* kUsage = "vartable PROJECT.prg [-o OUT.txt]";

int runVartable(const QStringList& args) {
  return runProjectExport(args, kUsage, [](CliProject& p) {
    return textfile::linesText(vartable::exportLines(
        vartable::rows(p.editor.canvas.stackingOrder()), vartable::initialWidths()));
  });
}

CliCommand reg("vartable", kUsage, runVartable);

}  // namespace
