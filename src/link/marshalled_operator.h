#pragma once
// The operator of a worker thread: it hands each call to an operator that
// lives on the thread of `home` (the window's). Progress is posted and not
// waited for; messages, questions and file choosers wait for the person. A
// wait ends without an answer once `stop` says so, so that a worker is never
// held by a window that no longer answers.
#include <QObject>

#include <functional>

#include "base/operator.h"

class MarshalledOperator : public Operator {
 public:
  MarshalledOperator(Operator& target, QObject* home, std::function<bool()> stop);

  void message(const QString& text, const QString& caption) override;
  Answer question(const QString& text, const QString& caption, Buttons buttons) override;
  QString openFile(const QString& filter, const QString& folder) override;
  QString saveFile(const QString& filter, const QString& folder, const QString& preset) override;
  void progress(const QString& text, int percent) override;
  void progressHide() override;

 private:
  // Runs call on the home thread and waits for its result; `none` when stopped.
  template <typename T>
  T ask(std::function<T(Operator&)> call, T none);
  void post(std::function<void(Operator&)> call);

  Operator& target_;
  QObject* home_;  // outlives every worker that uses it
  std::function<bool()> stop_;
};
