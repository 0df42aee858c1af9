#pragma once
// The time the link layer sees: a high-resolution tick counter for pacing and
// receive waits, millisecond sleeps, and the local date and time.
#include <QDateTime>
#include <QElapsedTimer>
#include <QtGlobal>

class LinkClock {
 public:
  virtual ~LinkClock() = default;
  // Ticks of 100 ns (10 MHz) from a monotonic start.
  virtual qint64 ticks() = 0;
  virtual void sleep(int ms) = 0;
  // Sleeps about this many ticks, possibly waking a little late; waits that
  // must not end early check ticks() afterwards.
  virtual void sleepTicks(qint64 ticks) { sleep(static_cast<int>(ticks / 10000)); }
  virtual QDateTime localNow() = 0;
};

class SystemClock : public LinkClock {
 public:
  SystemClock();
  qint64 ticks() override;
  void sleep(int ms) override;
  void sleepTicks(qint64 ticks) override;
  QDateTime localNow() override;

 private:
  QElapsedTimer timer_;
};
