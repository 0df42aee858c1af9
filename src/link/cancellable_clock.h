#pragma once
// A clock whose sleeps end early once the command is cancelled, so that a
// cancel is never held up by the long fixed waits of a download.
#include "link/cancel_token.h"
#include "link/link_clock.h"

class CancellableClock : public LinkClock {
 public:
  CancellableClock(LinkClock& inner, const CancelToken& token) : inner_(inner), token_(token) {}
  qint64 ticks() override { return inner_.ticks(); }
  // Sleeps in short slices and returns at the first slice after a cancel.
  void sleep(int ms) override;
  // The same in ticks; a slice already begun is slept whole, so that a paced
  // wait after a cancel sleeps rather than spins.
  void sleepTicks(qint64 ticks) override;
  QDateTime localNow() override { return inner_.localNow(); }

 private:
  LinkClock& inner_;
  const CancelToken& token_;
};
