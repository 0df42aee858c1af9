/*
 * Downloads one project to several cards in parallel. A pool of QThreads pulls card indices from a
 * shared atomic counter, and each index runs downloadToCard, which builds its own operator, clock,
 * session and TpicForm, so no link or buffer is shared. Each result is stored in the slot of its
 * card's index, so the reports follow the input order whatever order the cards finish in.
 */
#include "link/parallel_download.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>

#include "link/card_session.h"
#include "link/link_clock.h"
#include "link/tpicform.h"

namespace {

// Nobody watches a card of a batch: its messages go into its report.
class ReportOperator : public Operator {
 public:
  // Keeps a reference to the report's message list and appends to it, so it must not outlive that
  // report.
  explicit ReportOperator(QStringList& messages) : messages_(messages) {}
  void message(const QString& text, const QString&) override { messages_.append(text); }
  // Questions get Cancel and file choosers an empty name, since nobody is there to answer.
  Answer question(const QString&, const QString&, Buttons) override { return Answer::Cancel; }
  QString openFile(const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
  void progress(const QString&, int) override {}
  void progressHide() override {}

 private:
  QStringList& messages_;
};

CardReport downloadToCard(const DownloadProject& p, DownloadKind kind, const CardAddress& card,
                          const LinkFactory& factory) {
  CardReport report;
  ReportOperator op(report.messages);
  SystemClock clock;
  CardSession session(op, clock, QString());
  TpicForm pic(card.settings, session, session.clock(), card.ports);
  session.watch(pic, factory);
  QElapsedTimer took;
  took.start();
  report.ok = downloadFunction(kind)(pic, p);
  // Nanoseconds over 1e9: 2,500,000,000 ns gives 2.5 seconds.
  report.seconds = double(took.nsecsElapsed()) / 1e9;
  report.frames = session.framesSent();
  return report;
}

}  // namespace

std::vector<CardReport> downloadToCards(const DownloadProject& p, DownloadKind kind,
                                        const std::vector<CardAddress>& cards, int jobs,
                                        LinkFactory factory) {
  std::vector<CardReport> reports(cards.size());
  std::atomic<size_t> next{0};
  const auto work = [&] {
    // next++ hands out each index exactly once; a thread stops when it draws an index past the
    // end.
    for (size_t i = next++; i < cards.size(); i = next++)
      reports[i] = downloadToCard(p, kind, cards[i], factory);
  };
  // The thread count is jobs, at least 1 and at most the number of cards. For example, jobs 8 with
  // 3 cards gives 3 threads, jobs 0 gives 1, and an empty list still starts one thread that finds
  // nothing.
  const size_t threads = std::clamp<size_t>(size_t(std::max(jobs, 1)), 1, std::max<size_t>(cards.size(), 1));
  std::vector<std::unique_ptr<QThread>> pool;
  for (size_t t = 0; t < threads; ++t) {
    pool.emplace_back(QThread::create(work));
    pool.back()->start();
  }
  // Waiting for every thread keeps the locals captured by reference, reports included, alive while
  // the threads use them.
  for (auto& thread : pool) thread->wait();
  return reports;
}
