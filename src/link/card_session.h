#pragma once
// One card command as it runs on a worker thread: a cancel token, the clock
// and the links that watch it, and the operator the command talks to. That
// operator shows the progress as the share of the command's frames actually
// sent, and once the command is cancelled it says nothing more: the cancel
// was the person's own doing, and what follows from it is no failure.
#include <QString>

#include "base/operator.h"
#include "link/cancel_token.h"
#include "link/cancellable_clock.h"
#include "link/link.h"

class TpicForm;

class CardSession : public Operator {
 public:
  // label: the progress text until the command sets its own.
  CardSession(Operator& target, LinkClock& clock, QString label);

  // The clock to build the command's TpicForm with.
  LinkClock& clock() { return clock_; }
  // Makes pic's links through `inner` and watches them.
  void watch(TpicForm& pic, LinkFactory inner = makeLink);

  // Any thread.
  void cancel() { token_.cancel(); }
  bool cancelled() const { return token_.cancelled(); }
  const CancelToken& token() const { return token_; }

  // The frames the command will send; the bar stays at 0 until they are known.
  void setPlannedFrames(int frames);
  // Frames handed to the link so far, each counted once however often the
  // confirmed exchange repeats it. Read it on the command's thread or after.
  int framesSent() const { return sent_; }

  void message(const QString& text, const QString& caption) override;
  Answer question(const QString& text, const QString& caption, Buttons buttons) override;
  QString openFile(const QString& filter, const QString& folder) override;
  QString saveFile(const QString& filter, const QString& folder, const QString& preset) override;
  // The text is the command's, the bar the frames sent.
  void progress(const QString& text, int percent) override;
  void progressHide() override;

 private:
  void frameSent(bool again);
  void show();

  Operator& target_;
  CancelToken token_;
  CancellableClock clock_;
  QString text_;
  int planned_ = 0;
  int sent_ = 0;
  QString shownText_;
  int shownPercent_ = -1;
};
