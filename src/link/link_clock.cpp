#include "link/link_clock.h"

#include <QThread>

SystemClock::SystemClock() { timer_.start(); }

qint64 SystemClock::ticks() { return timer_.nsecsElapsed() / 100; }

void SystemClock::sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

QDateTime SystemClock::localNow() { return QDateTime::currentDateTime(); }
