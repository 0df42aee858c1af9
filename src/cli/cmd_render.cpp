// ledsign-cli render PROJECT.prg [--page N] [--zoom Z] [--fixed] -o OUT.png
#include <QBuffer>
#include <QImage>

#include "base/text_file.h"
#include "cli/command.h"
#include "cli/number_option.h"
#include "cli/project_loader.h"
#include "materials/image_bound.h"
#include "materials/page_image.h"

namespace {

const char* kUsage = "render PROJECT.prg [--page N] [--zoom Z] [--fixed] -o OUT.png";

int runRender(const QStringList& args) {
  QString project, out;
  int page = 1, zoom = 1;
  bool fixed = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--page") {
      if (!numberOption(args, i, 1, 9, &page)) return cliError("--page takes a page number 1..9"), 2;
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
  if (project.isEmpty() || out.isEmpty()) {
    cliError(QStringLiteral("usage: ledsign-cli %1").arg(kUsage));
    return 2;
  }
  auto loaded = loadProjectForCli(project);
  if (!loaded) return 1;
  Canvas& c = loaded->editor.canvas;
  const int scale = fixed ? 1 : zoom;
  const qint64 width = qint64(c.signWidth) * scale, height = qint64(c.signHeight) * scale;
  if (!withinImageBound(width, height)) {
    cliError(QStringLiteral("ledsign-cli: the page image would be %1 x %2 pixels; images are "
                            "limited to %3 pixels a side and %4 pixels in all")
                 .arg(width).arg(height).arg(kMaxImageSide).arg(kMaxImagePixels));
    return 1;
  }
  QImage image;
  if (fixed) {
    image = composeFixedPage(c.stackingOrder(), c.signWidth, c.signHeight,
                             RenderContext{1, c.colourType, c.pictureFolder});
  } else {
    c.zoom = zoom;
    c.placeAndRenderAll();
    image = renderPage(c.stackingOrder(), page, c.signWidth, c.signHeight, zoom);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "PNG")) {
    cliError(QStringLiteral("ledsign-cli: cannot encode the page image"));
    return 1;
  }
  // The same safe replace as every file the tool writes.
  const QString error = textfile::writeBytes(out, png);
  if (!error.isEmpty()) {
    cliError(QStringLiteral("ledsign-cli: %1").arg(error));
    return 1;
  }
  return 0;
}

const CliCommand reg("render", kUsage, runRender);

}  // namespace
