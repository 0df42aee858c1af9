// ledsign-cli download fixed|variables: the two downloads of a project file,
// to one card, to many cards at once, or only estimated.
#include <QElapsedTimer>

#include "cli/cards_file.h"
#include "cli/command.h"
#include "cli/json_object.h"
#include "cli/link_options.h"
#include "cli/project_loader.h"
#include "link/download_estimate.h"
#include "link/parallel_download.h"
#include "link/tpicform.h"

namespace {

// The --cards form downloads to every card of the file. It takes no link options and no
// --estimate.
const char kUsage[] =
    "download fixed|variables PROJECT.prg [--link tcp|udp|com] [--address A] [--device D] "
    "[--port N] [--fast] [--estimate] | --cards CARDS.csv [--jobs N] [--fast]";

// True when the flag was present. removeAll also drops any repeats of it.
bool takeFlag(QStringList& args, const QString& name) { return args.removeAll(name) > 0; }

JsonObject estimateJson(const DownloadEstimate& e) {
  return JsonObject().add("frames", e.frames).add("bytes", e.bytes).add("seconds", e.seconds);
}

// Builds one entry of the batch report. A serial card's port is null, and a network card's port is
// the one its link type uses. The message is 下载完成 on success, the failure's messages joined with
// "; ", or 下载未完成 when the failure left no message.
QByteArray cardJson(const CardAddress& card, const CardReport& report) {
  static const char* links[] = {"tcp", "udp", "com"};
  const int type = card.settings.type;
  JsonObject o;
  o.add("link", links[type]).add("address", type == 2 ? card.settings.comm : card.settings.address);
  if (type == 2)
    o.raw("port", "null");
  else
    o.add("port", int(type == 1 ? card.ports.udp : card.ports.tcp));
  const QString message = report.ok                    ? QStringLiteral("下载完成")
                          : report.messages.isEmpty()  ? QStringLiteral("下载未完成")
                                                       : report.messages.join(QStringLiteral("; "));
  return o.add("ok", report.ok).add("message", message).add("frames", report.frames)
      .add("seconds", report.seconds).json();
}

// Every card gets the command's --fast choice. With jobs 0 (no --jobs), as many cards run at once
// as the file holds: 5 cards give 5 jobs. reports[i] is read alongside cards[i]. Exits 2 for an
// unreadable cards file and 1 when any card failed.
int downloadToCardsFile(const DownloadProject& p, DownloadKind kind, const QString& cardsPath,
                        int jobs, bool fast) {
  std::vector<CardAddress> cards;
  QString error;
  if (!readCardsFile(cardsPath, &cards, &error)) {
    cliError(error);
    return 2;
  }
  for (CardAddress& card : cards) card.settings.fast = fast;
  const std::vector<CardReport> reports =
      downloadToCards(p, kind, cards, jobs > 0 ? jobs : int(cards.size()));
  QByteArray out = "[\n";
  int failed = 0;
  for (size_t i = 0; i < cards.size(); ++i) {
    out += cardJson(cards[i], reports[i]) + (i + 1 < cards.size() ? ",\n" : "\n");
    failed += reports[i].ok ? 0 : 1;
  }
  cliOut(out + "]\n");
  if (failed == 0) return 0;
  cliError(QStringLiteral("ledsign-cli download: %1 of %2 cards failed").arg(failed).arg(cards.size()));
  return 1;
}

int runDownload(const QStringList& arguments) {
  QStringList args = arguments;
  // The download kind is taken first, so what remains holds only options and the project path.
  const QString what = args.isEmpty() ? QString() : args.takeFirst();
  const bool estimateOnly = takeFlag(args, "--estimate");
  QString cardsPath, jobsText, error;
  bool cards = false, jobsGiven = false;
  // These are tested before takeLinkOptions removes them, so a batch can still refuse them below.
  const bool linkGiven = args.contains("--link") || args.contains("--address") ||
                         args.contains("--device") || args.contains("--port");
  CliLink link;
  // Each take removes its option from args. The && chain stops at the first failure.
  bool ok = (what == "fixed" || what == "variables") &&
            takeOption(args, "--cards", &cardsPath, &cards) &&
            takeOption(args, "--jobs", &jobsText, &jobsGiven) && takeLinkOptions(args, link, &error);
  int jobs = 0;
  // --jobs needs a whole number above 0, and is allowed only together with --cards.
  if (ok && jobsGiven) {
    jobs = jobsText.toInt(&ok);
    ok = ok && jobs > 0 && cards;
  }
  // A batch takes each card's link from its file.
  ok = ok && !(cards && (linkGiven || estimateOnly));
  // Exactly the project path must remain. An error text from takeLinkOptions is shown in place of
  // the usage text.
  if (!ok || args.size() != 1) {
    cliError(!error.isEmpty() ? error : QStringLiteral("usage: ledsign-cli ") + kUsage);
    return 2;
  }
  const std::unique_ptr<CliProject> project = loadProjectForCli(args.first());
  if (!project) return 1;
  const Editor& editor = project->editor;
  const DownloadProject p = downloadProjectOf(editor.canvas, editor.pageCount);
  const DownloadKind kind = what == "fixed" ? DownloadKind::Fixed : DownloadKind::Variables;
  // A batch returns here, before the single-card estimate and download.
  if (cards) return downloadToCardsFile(p, kind, cardsPath, jobs, link.settings.fast);

  // The estimate refuses what the download refuses, before any link is opened.
  QString refusal;
  const auto estimate = estimateDownload(p, kind, link.settings, &refusal);
  if (!estimate) {
    if (!refusal.isEmpty()) cliError(refusal);
    return 1;
  }
  // --estimate prints frames, bytes and seconds, and no link is opened.
  if (estimateOnly) {
    cliOut(estimateJson(*estimate).json() + '\n');
    return 0;
  }
  SystemClock clock;
  TpicForm pic(link.settings, project->op, clock, link.ports);
  // realSeconds times the download alone and is printed beside the estimate. For example, 2 500
  // 000 000 ns divided by 1e9 prints as 2.50.
  QElapsedTimer took;
  took.start();
  // downloadFunction picks the fixed or variables download for kind. A false result exits 1
  // without printing the estimate.
  if (!downloadFunction(kind)(pic, p)) return 1;
  cliOut(estimateJson(*estimate).add("realSeconds", double(took.nsecsElapsed()) / 1e9).json() + '\n');
  return 0;
}

CliCommand reg("download", kUsage, runDownload);

}  // namespace
