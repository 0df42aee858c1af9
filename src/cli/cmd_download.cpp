// ledsign-cli download fixed|variables: the two downloads of a project file.
#include "cli/command.h"
#include "cli/link_options.h"
#include "cli/project_loader.h"
#include "link/download_fixed.h"
#include "link/download_variables.h"
#include "link/tpicform.h"

namespace {

int runDownload(const QStringList& arguments) {
  QStringList args = arguments;
  const QString what = args.isEmpty() ? QString() : args.takeFirst();
  CliLink link;
  QString error;
  const bool ok = (what == "fixed" || what == "variables") && takeLinkOptions(args, link, &error);
  if (!ok || args.size() != 1) {
    cliError(!error.isEmpty() ? error
                              : QStringLiteral("usage: ledsign-cli download fixed|variables PROJECT.prg "
                                               "[--link tcp|udp|com] [--address A] [--device D] [--port N] [--fast]"));
    return 2;
  }
  const std::unique_ptr<CliProject> project = loadProjectForCli(args.first());
  if (!project) return 1;
  const Editor& editor = project->editor;
  SystemClock clock;
  TpicForm pic(link.settings, project->op, clock, link.ports);
  const DownloadProject p = downloadProjectOf(editor.canvas, editor.pageCount);
  const bool done = what == "fixed" ? downloadFixed(pic, p) : downloadVariables(pic, p);
  return done ? 0 : 1;
}

CliCommand reg("download",
               "download fixed|variables PROJECT.prg [--link tcp|udp|com] [--address A] "
               "[--device D] [--port N] [--fast]",
               runDownload);

}  // namespace
