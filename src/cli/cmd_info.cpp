// ledsign-cli info PROJECT.prg: the project as the editor loads it, as JSON.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "base/gbk.h"
#include "cli/command.h"
#include "cli/project_loader.h"

namespace {

// JSON with the keys in the order the tool documents them.
class JsonObject {
 public:
  JsonObject& add(const char* key, int value) { return raw(key, QByteArray::number(value)); }
  JsonObject& add(const char* key, const QString& value) {
    QByteArray quoted = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return raw(key, quoted.mid(1, quoted.size() - 2));
  }
  JsonObject& raw(const char* key, const QByteArray& json) {
    if (!body_.isEmpty()) body_ += ',';
    body_ += '"' + QByteArray(key) + "\":" + json;
    return *this;
  }
  QByteArray json() const { return '{' + body_ + '}'; }

 private:
  QByteArray body_;
};

int runInfo(const QStringList& args) {
  if (args.size() != 1) {
    cliError(QStringLiteral("usage: ledsign-cli info PROJECT.prg"));
    return 2;
  }
  auto project = loadProjectForCli(args[0]);
  if (!project) return 1;
  const Editor& e = project->editor;
  QByteArray materials;
  for (const Tobj* m : e.canvas.stackingOrder()) {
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
