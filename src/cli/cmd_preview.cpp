// ledsign-cli preview PROJECT.prg --values VALUES.csv [--page N] [--zoom Z] -o OUT.png:
// a page as the sign shows it with the register values of the table.
#include <QImage>

#include "app/register_csv.h"
#include "app/value_preview.h"
#include "cli/command.h"
#include "cli/number_option.h"
#include "cli/png_output.h"
#include "cli/project_loader.h"

namespace {

const char* kUsage = "preview PROJECT.prg --values VALUES.csv [--page N] [--zoom Z] -o OUT.png";

int usage() {
  cliError(QStringLiteral("usage: ledsign-cli %1").arg(kUsage));
  return 2;
}

// Arguments may come in any order. The first word not starting with '-' is the project, and a
// second such word is a usage error. Page and zoom default to 1.
int runPreview(const QStringList& args) {
  QString project, valuesFile, out;
  int page = 1, zoom = 1;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == "--page") {
      if (!numberOption(args, i, 1, 9, &page)) return cliError("--page takes a page number 1..9"), 2;
    } else if (a == "--zoom") {
      if (!numberOption(args, i, 1, 5, &zoom)) return cliError("--zoom takes a zoom 1..5"), 2;
    } else if ((a == "--values" || a == "-o") && i + 1 < args.size()) {
      (a == "-o" ? out : valuesFile) = args[++i];
    } else if (project.isEmpty() && !a.startsWith('-')) {
      project = a;
    } else {
      return usage();
    }
  }
  // The project, the values table and the output file are all required.
  if (project.isEmpty() || valuesFile.isEmpty() || out.isEmpty()) return usage();

  // The table is read before the project, so a bad table fails without loading the project. The
  // exit is 1, with the table's error shown.
  const RegisterTable table = loadRegisterCsv(valuesFile);
  if (!table.error.isEmpty()) {
    cliError(QStringLiteral("ledsign-cli: %1").arg(table.error));
    return 1;
  }
  auto loaded = loadProjectForCli(project);
  if (!loaded) return 1;
  const Editor& e = loaded->editor;
  // The page is drawn from the project's download form, the same form the download command builds,
  // with the table's register values.
  const QImage image = previewPage(downloadProjectOf(e.canvas, e.pageCount), page, zoom,
                                   registerValuesOf(table.entries));
  // Exits 1 when the PNG cannot be written.
  return writePngFile(image, out) ? 0 : 1;
}

const CliCommand reg("preview", kUsage, runPreview);

}  // namespace
