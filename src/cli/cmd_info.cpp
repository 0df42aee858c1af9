// ledsign-cli info PROJECT.prg: the project as the editor loads it, as JSON.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "base/gbk.h"
#include "cli/command.h"
#include "cli/json_object.h"
#include "cli/project_loader.h"

namespace {

// Prints one JSON object: the canvas's zoom, size and colour type, the page count, then a
// materials array in stacking order. Exits 2 unless exactly one argument is given, and 1 when the
// project does not load.
int runInfo(const QStringList& args) {
  if (args.size() != 1) {
    cliError(QStringLiteral("usage: ledsign-cli info PROJECT.prg"));
    return 2;
  }
  auto project = loadProjectForCli(args[0]);
  if (!project) return 1;
  const Editor& e = project->editor;
  QByteArray materials;
  // Names, contents and codes are GBK bytes. decodeForDisplay turns them into text for the JSON
  // strings.
  for (const Tobj* m : e.canvas.stackingOrder()) {
    // Commas go only between objects, so an empty canvas gives "materials":[].
    if (!materials.isEmpty()) materials += ',';
    materials += JsonObject()
                     .add("page", m->page)
                     .add("lock", m->lock)
                     .add("name", gbk::decodeForDisplay(m->name))
                     .add("x", m->x)
                     .add("y", m->y)
                     .add("width", m->width)
                     .add("height", m->height)
                     .add("content", gbk::decodeForDisplay(m->content))
                     .add("code", gbk::decodeForDisplay(m->code))
                     .json();
  }
  cliOut(JsonObject()
             .add("zoom", e.canvas.zoom)
             .add("width", e.canvas.signWidth)
             .add("height", e.canvas.signHeight)
             .add("colourType", e.canvas.colourType)
             .add("pageCount", e.pageCount)
             .raw("materials", '[' + materials + ']')
             .json() +
         '\n');
  return 0;
}

const CliCommand reg("info", "info PROJECT.prg", runInfo);

}  // namespace
