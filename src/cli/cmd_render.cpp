// ledsign-cli render PROJECT.prg [--page N | --all] [--zoom Z] [--fixed] -o OUT
#include <QImage>

#include "cli/command.h"
#include "cli/number_option.h"
#include "cli/png_output.h"
#include "cli/project_loader.h"
#include "materials/image_bound.h"
#include "materials/page_image.h"

namespace {

const char* kUsage = "render PROJECT.prg [--page N | --all] [--zoom Z] [--fixed] -o OUT.png|PREFIX";

// --all writes every page to PREFIX plus the page number and ".png". --fixed composes the page
// with composeFixedPage at scale 1, whatever --zoom says.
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
  // --all cannot be combined with --page or --fixed.
  if (project.isEmpty() || out.isEmpty() || (all && (pageGiven || fixed))) {
    cliError(QStringLiteral("usage: ledsign-cli %1").arg(kUsage));
    return 2;
  }
  auto loaded = loadProjectForCli(project);
  if (!loaded) return 1;
  Canvas& c = loaded->editor.canvas;
  const int scale = fixed ? 1 : zoom;
  // The size is worked out in 64 bits, so sign size times zoom cannot overflow. For example, a
  // 1024-dot width at zoom 5 gives 5120 pixels.
  const qint64 width = qint64(c.signWidth) * scale, height = qint64(c.signHeight) * scale;
  // The bound is checked before any rendering. An oversized page fails with both sizes and both
  // limits named.
  if (!withinImageBound(width, height)) {
    cliError(QStringLiteral("ledsign-cli: the page image would be %1 x %2 pixels; images are "
                            "limited to %3 pixels a side and %4 pixels in all")
                 .arg(width).arg(height).arg(kMaxImageSide).arg(kMaxImagePixels));
    return 1;
  }
  if (fixed) {
    return writePngFile(composeFixedPage(c.stackingOrder(), c.signWidth, c.signHeight,
                                 RenderContext{1, c.colourType, c.pictureFolder}),
                out) ? 0 : 1;
  }
  // The zoom goes onto the canvas before placeAndRenderAll, and renderPage is given the same zoom.
  c.zoom = zoom;
  c.placeAndRenderAll();
  if (!all) return writePngFile(renderPage(c.stackingOrder(), page, c.signWidth, c.signHeight, zoom), out) ? 0 : 1;
  // Page after page, holding the images of one page at a time: OUT1.png, OUT2.png, ...
  for (int p = 1; p <= loaded->editor.pageCount; ++p) {
    // With the prefix "out/p", page 2 goes to out/p2.png. The first write that fails stops the
    // loop with exit 1.
    c.keepImagesOf(p);
    if (!writePngFile(renderPage(c.stackingOrder(), p, c.signWidth, c.signHeight, zoom),
              out + QString::number(p) + QStringLiteral(".png")))
      return 1;
  }
  return 0;
}

const CliCommand reg("render", kUsage, runRender);

}  // namespace
