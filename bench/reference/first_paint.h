#pragma once
// Ends the process as soon as a widget has finished its first paint, so that
// the wall time of the process is the time from its start to that paint.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdlib>

class ExitAfterFirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    // Once the paint event has been handled; no teardown is timed.
    if (e->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(0); });
    return false;
  }
};
