#pragma once
#include "link/link_clock.h"

// A clock for tests: sleeping advances it at once, and every tick read moves
// it on by a small step so that busy-waits end.
class FakeClock : public LinkClock {
 public:
  explicit FakeClock(QDateTime now = QDateTime(QDate(2017, 1, 15), QTime(12, 31, 25)))
      : now_(std::move(now)) {}
  qint64 ticks() override { return tick_ += step; }
  void sleep(int ms) override {
    tick_ += qint64(ms) * 10000;
    sleptMs += ms;
  }
  void sleepTicks(qint64 ticks) override {
    tick_ += ticks;
    nappedTicks += ticks;
  }
  QDateTime localNow() override { return now_; }

  void setNow(const QDateTime& now) { now_ = now; }
  qint64 step = 100;
  qint64 sleptMs = 0;      // the millisecond sleeps
  qint64 nappedTicks = 0;  // the sleeps of paced and fast waits

 private:
  QDateTime now_;
  qint64 tick_ = 0;
};
