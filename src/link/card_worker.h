#pragma once
// Runs one card command at a time on a thread of its own over the blocking
// link, so the window stays responsive. What the command says to the person
// goes to the window's operator on the window's thread; messages and
// questions wait there for the person as they would on one thread.
#include <QObject>

#include <functional>
#include <memory>

#include "base/operator.h"
#include "link/card_command.h"
#include "link/download_estimate.h"
#include "link/link.h"
#include "link/project_snapshot.h"

class CardSession;
class LinkClock;
class QThread;
class TpicForm;

class CardWorker : public QObject {
  Q_OBJECT

 public:
  // windowOperator lives on this object's thread and outlives it.
  explicit CardWorker(Operator& windowOperator, QObject* parent = nullptr);
  // Cancels a running command and waits for its thread.
  ~CardWorker() override;

  // Tests swap the transports and the clock; the clock must outlive the commands.
  void setLinkFactory(LinkFactory factory) { factory_ = std::move(factory); }
  void setClock(LinkClock* clock) { clock_ = clock; }

  bool running() const { return run_ != nullptr; }

  // Each starts its command and returns at once; false while another runs.
  // A download first finds its estimate (estimated()), then sends.
  bool startDownload(DownloadKind kind, std::shared_ptr<const ProjectSnapshot> project,
                     const LinkSettings& settings, const LinkPorts& ports = {});
  bool startClock(const LinkSettings& settings, const LinkPorts& ports = {});
  bool startReadConfig(const LinkSettings& settings, const LinkPorts& ports = {});
  bool startWriteConfig(const LinkSettings& settings, const QString& idText, int baud, int parity,
                        const LinkPorts& ports = {});

  // Asks the running command to stop: its link closes at the next read,
  // write or sleep, and it then ends without further messages.
  void cancel();

 signals:
  void estimated(const DownloadEstimate& estimate);
  // After the command's last progress and message, with the worker idle again.
  // A download cancelled after frames went out then tells the window's
  // operator that the card may hold part of it.
  void finished(const CardCommandResult& result);

 private:
  struct Run;
  // body runs on the worker thread; its result tells success.
  using Body = std::function<bool(TpicForm& pic, Run& run)>;
  bool start(CardCommandKind kind, const LinkSettings& settings, const LinkPorts& ports, Body body);
  void finish();

  Operator& window_;
  LinkFactory factory_;
  LinkClock* clock_ = nullptr;
  std::unique_ptr<Run> run_;
  QThread* thread_ = nullptr;
};
