/*
 * Forwards each Operator call from a worker thread to the target operator on home's thread. ask
 * queues the call with Qt::QueuedConnection and blocks on a shared Pending record until the home
 * thread fills it, while post queues the call and returns at once. A call made on the home thread
 * runs directly instead. message, question and the file choosers go through ask; progress and
 * progressHide go through post.
 */
#include "link/marshalled_operator.h"

#include <QThread>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {
// How often a waiting ask wakes to consult stop_, so a stop is noticed within about this interval.
constexpr auto kLook = std::chrono::milliseconds(50);
}  // namespace

MarshalledOperator::MarshalledOperator(Operator& target, QObject* home, std::function<bool()> stop)
    : target_(target), home_(home), stop_(std::move(stop)) {}

template <typename T>
T MarshalledOperator::ask(std::function<T(Operator&)> call, T none) {
  // A null home yields the fallback at once; post likewise drops its call.
  if (!home_) return none;
  // Queuing from the home thread and then waiting would deadlock, since the queued lambda could
  // only run after this wait ends.
  if (QThread::currentThread() == home_->thread()) return call(target_);
  struct Pending {
    std::mutex mutex;
    std::condition_variable done;
    bool answered = false;
    T answer;
  };
  // Shared ownership keeps the record alive for the lambda even when the caller has already
  // returned on a stop.
  auto pending = std::make_shared<Pending>();
  Operator* target = &target_;
  QMetaObject::invokeMethod(
      home_,
      [pending, target, call] {
        // The call runs outside the lock, so while a dialog is open the waiter can still take the
        // mutex every interval and consult stop_.
        T answer = call(*target);
        std::lock_guard<std::mutex> lock(pending->mutex);
        pending->answer = std::move(answer);
        pending->answered = true;
        pending->done.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock<std::mutex> lock(pending->mutex);
  while (!pending->answered) {
    // On a stop the wait ends with none; the queued call still runs later and its answer is
    // discarded.
    if (stop_ && stop_()) return none;
    pending->done.wait_for(lock, kLook);
  }
  return pending->answer;
}

void MarshalledOperator::post(std::function<void(Operator&)> call) {
  if (!home_) return;
  if (QThread::currentThread() == home_->thread()) return call(target_);
  Operator* target = &target_;
  QMetaObject::invokeMethod(home_, [target, call] { call(*target); }, Qt::QueuedConnection);
}

void MarshalledOperator::message(const QString& text, const QString& caption) {
  // The bool only makes message wait like a dialog; the false returned on a stop is ignored.
  ask<bool>(
      [text, caption](Operator& op) {
        op.message(text, caption);
        return true;
      },
      false);
}

Answer MarshalledOperator::question(const QString& text, const QString& caption, Buttons buttons) {
  // Cancel is the answer when there is no home or the wait is stopped; the file choosers give an
  // empty name in those cases.
  return ask<Answer>([=](Operator& op) { return op.question(text, caption, buttons); }, Answer::Cancel);
}

QString MarshalledOperator::openFile(const QString& filter, const QString& folder) {
  return ask<QString>([=](Operator& op) { return op.openFile(filter, folder); }, QString());
}

QString MarshalledOperator::saveFile(const QString& filter, const QString& folder, const QString& preset) {
  return ask<QString>([=](Operator& op) { return op.saveFile(filter, folder, preset); }, QString());
}

void MarshalledOperator::progress(const QString& text, int percent) {
  // Progress is posted, so the worker never waits on painting.
  post([text, percent](Operator& op) { op.progress(text, percent); });
}

void MarshalledOperator::progressHide() {
  post([](Operator& op) { op.progressHide(); });
}
