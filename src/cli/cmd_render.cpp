// ledsign-cli render PROJECT.prg [--page N | --all] [--zoom Z] [--fixed] -o OUT
#include <QImage>

#include "cli/command.h"
#include "cli/project_loader.h"
#include "materials/page_image.h"

namespace {

const char* kUsage = "render PROJECT.prg [--page N | --all] [--zoom Z] [--fixed] -o OUT.png|PREFIX";

// The value after an option as a number within [low, high]; false when it is not one.
bool numberOption(const QStringList& args, qsizetype& i, int low, int high, int* value) {
  if (i + 1 >= args.size()) return false;
  bool ok = false;
  *value = args[++i].toInt(&ok);
  return ok && *value >= low && *value <= high;
}

bool save(const QImage& image, const QString& path) {
  if (!image.isNull() && image.save(path, "PNG")) return true;
  cliError(QStringLiteral("ledsign-cli: cannot write \"%1\"").arg(path));
  return false;
}

int runRender(const QStringList& args) {
  QString project, out;
  int page = 1, zoom = 1;
  bool fixed = false, all = false, pageGiven = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--page") {
      if (!numberOption(args, i, 1, 9, &page)) return cliError("--page takes a page number 1..9"), 2;
      pageGiven = true;
    } else if (a == "--all") {
      all = true;
    } else if (a == "--zoom") {
      if (!numberOption(args, i, 1, 5, &zoom)) return cliError("--zoom takes a zoom 1..5"), 2;
    } else if (a == "--fixed") {
      fixed = true;
    } else if (a == "-o") {
      if (i + 1 >= args.size()) return cliError("-o takes a file name"), 2;
      out = args[++i];
    } else if (project.isEmpty() && !a.startsWith('-')) {
      project = a;
    } else {
      cliError(QStringLiteral("usage: ledsign-cli %1").arg(kUsage));
      return 2;
    }
  }
  if (project.isEmpty() || out.isEmpty() || (all && (pageGiven || fixed))) {
    cliError(QStringLiteral("usage: ledsign-cli %1").arg(kUsage));
    return 2;
  }
  auto loaded = loadProjectForCli(project);
  if (!loaded) return 1;
  Canvas& c = loaded->editor.canvas;
  if (fixed) {
    return save(composeFixedPage(c.stackingOrder(), c.signWidth, c.signHeight,
                                 RenderContext{1, c.colourType, c.pictureFolder}),
                out) ? 0 : 1;
  }
  c.zoom = zoom;
  c.placeAndRenderAll();
  if (!all) return save(renderPage(c.stackingOrder(), page, c.signWidth, c.signHeight, zoom), out) ? 0 : 1;
  // Page after page, holding the images of one page at a time: OUT1.png, OUT2.png, ...
  for (int p = 1; p <= loaded->editor.pageCount; ++p) {
    c.keepImagesOf(p);
    if (!save(renderPage(c.stackingOrder(), p, c.signWidth, c.signHeight, zoom),
              out + QString::number(p) + QStringLiteral(".png")))
      return 1;
  }
  return 0;
}

const CliCommand reg("render", kUsage, runRender);

}  // namespace
