// ledsign-cli check PROJECT.prg: the design check's findings as JSON, one
// finding a line; exit status 1 when any would show wrongly on the sign.
#include "app/design_check.h"
#include "base/gbk.h"
#include "cli/command.h"
#include "cli/json_object.h"
#include "cli/project_loader.h"

namespace {

// Keys come out in this order. material and dots become JSON null when the finding has none, and
// the material's GBK bytes are decoded first. severity is "error" exactly when showsWrongly() is
// true.
QByteArray findingJson(const Finding& f) {
  return JsonObject()
      .add("kind", QString::fromLatin1(findingKindName(f.kind)))
      .add("severity", f.showsWrongly() ? QStringLiteral("error") : QStringLiteral("warning"))
      .raw("material", f.material.isEmpty() ? QByteArray("null") : JsonObject::string(gbk::decode(f.material)))
      .add("page", f.page)
      .add("what", f.what)
      .raw("dots", f.dots ? QByteArray::number(*f.dots) : QByteArray("null"))
      .json();
}

// Exits 2 for bad usage, where an argument starting with '-' counts as an option. Exits 1 when the
// project does not load or any finding shows wrongly, else 0.
int runCheck(const QStringList& args) {
  if (args.size() != 1 || args[0].startsWith('-')) {
    cliError(QStringLiteral("usage: ledsign-cli check PROJECT.prg"));
    return 2;
  }
  auto loaded = loadProjectForCli(args[0]);
  if (!loaded) return 1;
  const Editor& e = loaded->editor;
  const std::vector<Finding> findings = checkDesign(downloadProjectOf(e.canvas, e.pageCount));
  QByteArray out = "[";
  bool wrong = false;
  for (size_t i = 0; i < findings.size(); ++i) {
    out += (i == 0 ? "\n" : ",\n") + findingJson(findings[i]);
    wrong = wrong || findings[i].showsWrongly();
  }
  // An empty list prints "[]". Otherwise each finding sits on its own line between the brackets.
  out += findings.empty() ? "]\n" : "\n]\n";
  cliOut(out);
  return wrong ? 1 : 0;
}

const CliCommand reg("check", "check PROJECT.prg", runCheck);

}  // namespace
