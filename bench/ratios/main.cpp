// ledsign-ratios: how fast the tool is where people wait, each figure a ratio
// of two things run side by side on this machine (alternating runs, medians),
// so that a busy machine slows both alike. Whole processes where start-up
// counts.
//
//   ledsign-ratios --build BUILD_DIR [--runs N] [--download-runs N] [--quick]
//   ledsign-ratios --make-projects FOLDER
//
// BUILD_DIR holds ledsign-cli, ledcard-sim, prg/sample.prg and bmp/, and the
// reference programs in BUILD_DIR/bench/. --make-projects only writes the
// generated projects into FOLDER/prg/.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

#include "app/project_file.h"
#include "base/text_file.h"
#include "card_runs.h"
#include "materials/material.h"
#include "materials/page_image.h"
#include "process_run.h"
#include "support/generated_project.h"

namespace {

// An empty build path means the build was not given; main requires exactly one of build and
// makeProjects.
struct Options {
  QString build;
  QString makeProjects;
  int runs = 9;
  int downloadRuns = 3;
  bool quick = false;  // the smaller signs only, for a first look
};

// Flushing each row means the table shows up line by line during long runs.
void print(const QString& line) {
  const QByteArray bytes = line.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
  std::fflush(stdout);
}

// Each call prints one Markdown table row under the header that main prints.
void row(const QString& what, const QString& measured, const QString& goal) {
  print(QStringLiteral("| %1 | %2 | %3 |").arg(what, measured, goal));
}

QString times(double ratio) { return QString::number(ratio, 'f', 2) + QStringLiteral("×"); }
QString ms(double seconds) { return QString::number(seconds * 1000, 'f', 0) + " ms"; }

// A and B alternately, `runs` times each: their median wall times and peaks.
struct Pair {
  bool ok = true;
  double a = 0, b = 0;
  double peakA = 0, peakB = 0;
  // A zero denominator gives 0 rather than a division by zero.
  double ratio() const { return b > 0 ? a / b : 0; }
  double peakRatio() const { return peakB > 0 ? peakA / peakB : 0; }
};

// The two programs run one after the other inside each round, so any slowdown of the machine falls
// on both alike.
Pair sideBySide(const QStringList& a, const QStringList& b, int runs) {
  QList<double> ta, tb, pa, pb;
  Pair p;
  // One of each first, untimed: the file cache and the font cache warm alike.
  runProcess(a);
  runProcess(b);
  for (int i = 0; i < runs; ++i) {
    const ProcessRun ra = runProcess(a), rb = runProcess(b);
    // One failed run in either program marks the whole pair as failed, but timing goes on.
    p.ok = p.ok && ra.exitCode == 0 && rb.exitCode == 0;
    ta << ra.seconds;
    tb << rb.seconds;
    pa << double(ra.peakKb);
    pb << double(rb.peakKb);
  }
  // Each series takes its own median, so the four medians may come from different rounds.
  p.a = median(ta);
  p.b = median(tb);
  p.peakA = median(pa);
  p.peakB = median(pb);
  return p;
}

// writeLines returns an error text, and an empty text means the write succeeded.
bool writeProject(const QString& path, const ProjectRecipe& recipe) {
  return textfile::writeLines(path, generateProject(recipe)).isEmpty();
}

ProjectRecipe texts(int pages, int perPage, int zoom = 1) {
  ProjectRecipe r;
  r.pages = pages;
  r.perPage = perPage;
  r.zoom = zoom;
  return r;
}

ProjectRecipe everyKind(int width, int height, int pages, int perPage) {
  ProjectRecipe r;
  r.width = width;
  r.height = height;
  r.pages = pages;
  r.perPage = perPage;
  r.everyKind = true;
  r.pictures = {"arrow.bmp", "logo.bmp"};
  return r;
}

struct Sign {
  int width, height;
};

// Into folder/prg/: nine.prg (9 pages of 100 texts), nine4.prg (the same at
// zoom 4), hundred.prg and many.prg (one page of 100 and of 5000 materials of
// every kind) and signWxH.prg (40 materials of every kind but pictures).
bool writeProjects(const QString& folder, const QList<Sign>& signs) {
  // The && chain stops at the first project that fails, and the projects after it are not written.
  bool written = writeProject(folder + "prg/nine.prg", texts(9, 100)) &&
                 writeProject(folder + "prg/nine4.prg", texts(9, 100, 4)) &&
                 writeProject(folder + "prg/hundred.prg", everyKind(512, 256, 1, 100)) &&
                 writeProject(folder + "prg/many.prg", everyKind(1024, 480, 1, 5000));
  for (const Sign& s : signs) {
    ProjectRecipe r = everyKind(s.width, s.height, 1, 40);
    // The sign projects are built from every kind of material except pictures.
    r.pictures.clear();
    written = written && writeProject(folder + QStringLiteral("prg/sign%1x%2.prg").arg(s.width).arg(s.height), r);
  }
  return written;
}

// Compose + pack of a 1024 x 480 page with 200 materials, once, against
// composing afresh for every block as the download once did.
void composeOnceRow(int runs) {
  // The four-character block codes get "0000" appended to make the eight-character material codes.
  const QList<MaterialBlock> blocks = projectfile::readBlocks(generateProject(everyKind(1024, 480, 1, 200)));
  std::vector<Tobj> materials;
  materials.reserve(size_t(blocks.size()));
  for (const MaterialBlock& b : blocks) {
    Tobj m;
    m.name = b.name;
    m.page = 1;
    m.x = b.x;
    m.y = b.y;
    m.width = b.width;
    m.height = b.height;
    m.code = b.code + "0000";
    m.content = b.content;
    materials.push_back(m);
  }
  std::vector<const Tobj*> order;
  for (const Tobj& m : materials) order.push_back(&m);
  const RenderContext ctx{1, 1, QString()};
  // (8192 / 480) / 8 = 17 / 8 = 2 byte columns per block, so the 128 byte columns of a 1024-dot
  // row make 64 blocks.
  const int columns = (8192 / 480) / 8;
  auto pack = [&](const QImage& page, int first) {
    // The min trims the last block when 128 is not a multiple of columns; with 2 columns, every
    // block is full.
    return packBlock(page, first, std::min(columns, 128 - first), 480, 2).size();
  };
  auto once = [&] {
    const QImage page = composeFixedPage(order, 1024, 480, ctx);
    qsizetype bytes = 0;
    for (int first = 0; first < 128; first += columns) bytes += pack(page, first);
    return bytes;
  };
  auto everyBlock = [&] {
    qsizetype bytes = 0;
    // The page is composed again for each of the 64 blocks, which is the cost the row compares
    // against.
    for (int first = 0; first < 128; first += columns) bytes += pack(composeFixedPage(order, 1024, 480, ctx), first);
    return bytes;
  };
  auto timed = [](const std::function<qsizetype()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
  };
  once();  // warm the fonts
  QList<double> a, b;
  // This row runs a third as many times as the other rows, but at least once; the default of 9
  // gives 3.
  for (int i = 0; i < std::max(1, runs / 3); ++i) {
    a << timed(once);
    b << timed(everyBlock);
  }
  // The ratio is median(b) / median(a), that is, how many times the single compose beats composing
  // for every block.
  row("compose + pack of a 1024 × 480 page with 200 materials ÷ composing afresh for every block",
      QStringLiteral("%1 faster (%2 against %3)").arg(times(median(b) / median(a)), ms(median(a)), ms(median(b))),
      "keep (54× faster)");
}

}  // namespace

int main(int argc, char** argv) {
  // The platform has to be set before QGuiApplication is built so that no display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  Options o;
  const QStringList args = app.arguments();
  // An unknown argument, or a flag missing its value, clears build and ends parsing.
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == "--build" && i + 1 < args.size()) o.build = QDir(args[++i]).absolutePath();
    else if (args[i] == "--runs" && i + 1 < args.size()) o.runs = std::max(1, args[++i].toInt());
    else if (args[i] == "--download-runs" && i + 1 < args.size()) o.downloadRuns = std::max(1, args[++i].toInt());
    else if (args[i] == "--quick") o.quick = true;
    else if (args[i] == "--make-projects" && i + 1 < args.size()) o.makeProjects = QDir(args[++i]).absolutePath();
    else o.build.clear(), i = args.size();
  }
  // Both set, or neither set, prints the usage and exits with 2.
  if (o.build.isEmpty() == o.makeProjects.isEmpty()) {
    std::fputs("usage: ledsign-ratios --build BUILD_DIR [--runs N] [--download-runs N] [--quick]\n"
               "       ledsign-ratios --make-projects FOLDER\n", stderr);
    return 2;
  }
  const QString cli = o.build + "/ledsign-cli";
  const QString bench = o.build + "/bench/";

  QList<Sign> signs{{128, 64}, {256, 128}, {512, 256}, {1024, 256}};
  // --quick keeps only the two smallest signs, which also makes 256 × 128 the sign used in the
  // last row.
  if (o.quick) signs = {{128, 64}, {256, 128}};
  if (!o.makeProjects.isEmpty()) {
    QDir(o.makeProjects).mkpath("prg");
    // In this mode only the projects are written; the exit code is 0 on success and 1 on failure.
    return writeProjects(o.makeProjects + "/", signs) ? 0 : 1;
  }

  // A program folder of its own: the sample project, its pictures and the generated projects.
  QTemporaryDir work;
  // The temporary folder stands in for a program folder with prg/, bmp/ and out/, and it is
  // removed when work goes out of scope.
  const QString folder = work.path() + "/";
  QDir(folder).mkpath("prg");
  QDir(folder).mkpath("bmp");
  QDir(folder).mkpath("out");
  QFile::copy(o.build + "/prg/sample.prg", folder + "prg/sample.prg");
  for (const QString& bmp : QDir(o.build + "/bmp").entryList({"*.bmp"}, QDir::Files))
    QFile::copy(o.build + "/bmp/" + bmp, folder + "bmp/" + bmp);
  if (!writeProjects(folder, signs)) {
    std::fputs("ledsign-ratios: cannot write the generated projects\n", stderr);
    return 1;
  }
  const QString nine = folder + "prg/nine.prg", nineAt4 = folder + "prg/nine4.prg";
  const QString hundred = folder + "prg/hundred.prg", many = folder + "prg/many.prg";

  print(QStringLiteral("| What | Measured | Goal |"));
  print(QStringLiteral("|---|---|---|"));

  const QStringList bare{bench + "bench_bare_window"};
  for (const auto& [what, project, goal] :
       {std::tuple{"editor start → first paint, sample project ÷ a bare Qt Widgets window",
                   folder + "prg/sample.prg", "≤ 1.3×"},
        std::tuple{"the same with a 9-page × 100-material project", nine, "≤ 1.5×"}}) {
    // The editor benchmark takes the program folder and the project; the bare window takes
    // nothing.
    const Pair p = sideBySide({bench + "bench_editor_first_paint", folder, project}, bare, o.runs);
    row(what, p.ok ? QStringLiteral("%1 (%2 against %3)").arg(times(p.ratio()), ms(p.a), ms(p.b)) : "failed", goal);
  }

  {
    const Pair p = sideBySide({cli, "info", nine}, {bench + "bench_texts", nine}, o.runs);
    row("`ledsign-cli info` of that project ÷ a program that only rasterises the same 900 texts with QPainter",
        p.ok ? QStringLiteral("%1 (%2 against %3)").arg(times(p.ratio()), ms(p.a), ms(p.b)) : "failed", "≤ 1.5×");
  }
  // Both sides get the same zoom, so each render row compares work done at the same size.
  for (int zoom : {1, 4}) {
    const QString z = QString::number(zoom);
    const Pair p = sideBySide({cli, "render", nine, "--all", "--zoom", z, "-o", folder + "out/page"},
                              {bench + "bench_texts", nine, "--png", folder + "out/text", "--zoom", z}, o.runs);
    row("`ledsign-cli render --all --zoom " + z + "` of that project ÷ rasterising the same 900 texts and writing the same PNGs",
        p.ok ? QStringLiteral("%1 (%2 against %3)").arg(times(p.ratio()), ms(p.a), ms(p.b)) : "—", "≤ 1.5×");
  }
  {
    // Both sides are the same command on projects of 5000 and 100 materials, so a ratio of about 8
    // or less means linear growth.
    const Pair p = sideBySide({cli, "info", many}, {cli, "info", hundred}, o.runs);
    row("`ledsign-cli info` of one page with 5000 materials ÷ one with 100",
        p.ok ? QStringLiteral("%1 (%2 against %3)").arg(times(p.ratio()), ms(p.a), ms(p.b)) : "failed", "≤ 8× (linear)");
  }

  for (const char* what : {"fixed", "variables"}) {
    QStringList cells;
    for (const Sign& s : signs) {
      const QString project = folder + QStringLiteral("prg/sign%1x%2.prg").arg(s.width).arg(s.height);
      QList<double> wall;
      double floor = 0;
      bool ok = true;
      // A fresh card is started for every download, and every card writes into the same scratch
      // folder.
      for (int i = 0; i < o.downloadRuns; ++i) {
        const DownloadRun r = downloadOnce(o.build, project, what, false, work.path());
        ok = ok && r.ok;
        wall << r.seconds;
        // Only the last run's floor is kept.
        floor = r.floorSeconds;
      }
      // A cell reads, for example, "256×128: 1.010 of 3.20 s", which is the median wall time
      // divided by the floor, then the floor itself.
      cells << QStringLiteral("%1×%2: %3").arg(s.width).arg(s.height).arg(ok ? QString::number(median(wall) / floor, 'f', 3) + " of " + QString::number(floor, 'f', 2) + " s" : "failed");
    }
    row(QStringLiteral("`download %1` wall time ÷ the floor of its waits and pacing (TCP)").arg(what),
        cells.join("; "), "≤ 1.02");
  }

  {
    // The peak memory ratio compares zoom 4 with zoom 1 on the same project, using median peak
    // resident sizes in KiB that are shown in MB.
    const Pair p = sideBySide({cli, "render", nine, "--zoom", "4", "-o", folder + "out/z4.png"},
                              {cli, "render", nine, "--zoom", "1", "-o", folder + "out/z1.png"}, o.runs);
    row("peak memory of `render --zoom 4` ÷ `--zoom 1` (9 × 100 project, page 1)",
        p.ok ? QStringLiteral("%1 (%2 MB against %3 MB)").arg(times(p.peakRatio())).arg(p.peakA / 1024, 0, 'f', 0).arg(p.peakB / 1024, 0, 'f', 0) : "failed",
        "≤ 2×");
    // This is a single untimed run, reported only by its peak resident size.
    const ProcessRun editor = runProcess({bench + "bench_editor_first_paint", folder, nineAt4});
    row("peak memory of the editor with the 9 × 100 project at zoom 4, to its first paint",
        editor.exitCode == 0 ? QStringLiteral("%1 MB").arg(double(editor.peakKb) / 1024, 0, 'f', 0) : "failed",
        "(was 222 MB)");
  }

  composeOnceRow(o.runs);

  {
    // The last sign in the list is the largest one being run.
    const Sign s = signs.last();
    const QString project = folder + QStringLiteral("prg/sign%1x%2.prg").arg(s.width).arg(s.height);
    QList<double> fast, normal;
    bool ok = true;
    // Fast and ordinary downloads alternate within each round, each on its own fresh card.
    for (int i = 0; i < o.downloadRuns; ++i) {
      const DownloadRun f = downloadOnce(o.build, project, "fixed", true, work.path());
      const DownloadRun n = downloadOnce(o.build, project, "fixed", false, work.path());
      ok = ok && f.ok && n.ok;
      fast << f.seconds;
      normal << n.seconds;
    }
    // A value below 1 means --fast took less wall time than the ordinary download.
    row(QStringLiteral("fast `download fixed --fast` ÷ the ordinary one, %1 × %2, virtual card").arg(s.width).arg(s.height),
        ok ? QStringLiteral("%1 (%2 against %3)").arg(times(median(fast) / median(normal)), ms(median(fast)), ms(median(normal))) : "—",
        "≤ 0.3×");
  }
  return 0;
}
