/*
 * Runs one card command at a time off the window's thread. start builds a Run that holds the
 * session and the marshalled operator, then a thread that makes the TpicForm, runs the command's
 * body, fills the result and queues finish back onto this object's thread. finish joins the
 * thread, drops the Run, emits finished and then shows any cancel notice. run_ stays set from
 * start until finish, which is what keeps a second command from starting.
 */
#include "link/card_worker.h"

#include <QElapsedTimer>
#include <QThread>

#include "link/card_session.h"
#include "link/link_clock.h"
#include "link/marshalled_operator.h"
#include "link/tpicform.h"

struct CardWorker::Run {
  // Member order matters: system and toWindow are built before session, which uses both;
  // toWindow's lambda reads session only when called, after construction.
  Run(CardWorker& worker, LinkClock* clock, CardCommandKind kind, const LinkSettings& linkSettings)
      : toWindow(worker.window_, &worker, [this] { return session.cancelled(); }),
        session(toWindow, clock ? *clock : system, commandLabel(kind)),
        settings(linkSettings) {
    result.kind = kind;
  }

  SystemClock system;
  MarshalledOperator toWindow;
  CardSession session;
  QElapsedTimer took;  // the command's time; a download starts it after its estimate
  const LinkSettings settings;  // the command's own copy: the window may change its fields
  CardCommandResult result;
};

CardWorker::CardWorker(Operator& windowOperator, QObject* parent)
    : QObject(parent), window_(windowOperator), factory_(makeLink) {}

// Cancel first so the thread's blocking link and sleeps end, then wait, because the thread uses
// this object and the Run it owns.
CardWorker::~CardWorker() {
  if (!thread_) return;
  cancel();
  thread_->wait();
  delete thread_;
}

void CardWorker::cancel() {
  if (run_) run_->session.cancel();
}

bool CardWorker::start(CardCommandKind kind, const LinkSettings& settings, const LinkPorts& ports,
                       Body body) {
  // run_ is reset only in finish, so this refuses any start until the previous command has been
  // reported.
  if (run_) return false;
  run_ = std::make_unique<Run>(*this, clock_, kind, settings);
  Run* run = run_.get();
  // The factory is copied at start, so setLinkFactory during a command affects only the next one;
  // run is a raw pointer that stays valid because finish waits for the thread before resetting
  // run_.
  thread_ = QThread::create([this, run, ports, body = std::move(body), factory = factory_] {
    TpicForm pic(run->settings, run->session, run->session.clock(), ports);
    run->session.watch(pic, factory);
    // The default start of the command's time; a download body restarts it after its estimate.
    run->took.start();
    const bool ok = body(pic, *run);
    run->result.seconds = double(run->took.nsecsElapsed()) / 1e9;
    run->result.framesSent = run->session.framesSent();
    // A cancel wins over the body's return value, so a body that returned true after a cancel
    // still ends as Cancelled.
    run->result.outcome = run->session.cancelled() ? CommandOutcome::Cancelled
                          : ok                     ? CommandOutcome::Succeeded
                                                   : CommandOutcome::Failed;
    // Behind every progress and message the command posted.
    QMetaObject::invokeMethod(this, &CardWorker::finish, Qt::QueuedConnection);
  });
  thread_->start();
  return true;
}

void CardWorker::finish() {
  // The queued call is the thread's last act, so this wait only covers the thread's exit.
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  // Copied before the reset because run_ owns the result.
  const CardCommandResult result = run_->result;
  run_.reset();
  emit finished(result);
  // Once the window has put the command behind it.
  if (const auto notice = cancelNotice(result)) window_.message(notice->text, notice->caption);
}

bool CardWorker::startDownload(DownloadKind kind, std::shared_ptr<const ProjectSnapshot> project,
                               const LinkSettings& settings, const LinkPorts& ports) {
  const CardCommandKind command =
      kind == DownloadKind::Fixed ? CardCommandKind::DownloadFixed : CardCommandKind::DownloadVariables;
  // The shared snapshot is captured so the project stays alive until the body ends.
  return start(command, settings, ports, [this, kind, project](TpicForm& pic, Run& run) {
    // When the estimate refuses the project, the planned frames stay 0 and no estimated signal is
    // sent, but the real download still runs.
    if (const auto estimate = estimateDownload(project->project(), kind, run.settings)) {
      run.session.setPlannedFrames(estimate->frames);
      const DownloadEstimate e = *estimate;
      // The estimate is copied into the queued call, so the signal is emitted on this object's
      // thread.
      QMetaObject::invokeMethod(this, [this, e] { emit estimated(e); }, Qt::QueuedConnection);
    }
    // Restarted so that the time spent estimating is not counted in the result's seconds.
    run.took.start();
    return downloadFunction(kind)(pic, project->project());
  });
}

bool CardWorker::startClock(const LinkSettings& settings, const LinkPorts& ports) {
  return start(CardCommandKind::Clock, settings, ports, [](TpicForm& pic, Run& run) {
    // Clock and config commands plan one frame, so the bar goes from 0 straight to 100 when that
    // frame is sent.
    run.session.setPlannedFrames(1);
    return pic.loadtimeClick();
  });
}

bool CardWorker::startReadConfig(const LinkSettings& settings, const LinkPorts& ports) {
  return start(CardCommandKind::ReadConfig, settings, ports, [](TpicForm& pic, Run& run) {
    run.session.setPlannedFrames(1);
    run.result.config = readSerialConfig(pic);
    return run.result.config.has_value();
  });
}

bool CardWorker::startWriteConfig(const LinkSettings& settings, const QString& idText, int baud,
                                  int parity, const LinkPorts& ports) {
  return start(CardCommandKind::WriteConfig, settings, ports,
               [idText, baud, parity](TpicForm& pic, Run& run) {
                 run.session.setPlannedFrames(1);
                 run.result.save = writeSerialConfig(pic, idText, baud, parity);
                 // Nothing was confirmed, so the dialog stays open as when the link does not open.
                 if (run.session.cancelled()) run.result.save = SaveOutcome::NotOpened;
                 // Only Saved counts as success; NotOpened, Failed and a cancel all end the
                 // command as failed or cancelled.
                 return run.result.save == SaveOutcome::Saved;
               });
}
