// ledsign-cli registers PROJECT.prg [-o MAP.csv]: the register map for the
// PLC side (UTF-8 CSV); the file's own bytes go to stdout without -o.
#include "app/register_map.h"
#include "cli/command.h"
#include "cli/project_export.h"

namespace {

const char* kUsage = "registers PROJECT.prg [-o MAP.csv]";

int runRegisters(const QStringList& args) {
  return runProjectExport(args, kUsage, [](CliProject& p) {
    return registermap::csvFile(p.editor.canvas.stackingOrder());
  });
}

const CliCommand reg("registers", kUsage, runRegisters);

}  // namespace
