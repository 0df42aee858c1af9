/*
 * Ticks come from a QElapsedTimer started at construction, nanoseconds divided by 100; sleeps of
 * zero or less return at once.
 */
#include "link/link_clock.h"

#include <QThread>

#include <chrono>
#include <thread>

SystemClock::SystemClock() { timer_.start(); }

qint64 SystemClock::ticks() { return timer_.nsecsElapsed() / 100; }

void SystemClock::sleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

void SystemClock::sleepTicks(qint64 ticks) {
  if (ticks > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(ticks * 100));
}

QDateTime SystemClock::localNow() { return QDateTime::currentDateTime(); }
