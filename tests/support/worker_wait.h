/*
 * Blocks in a local event loop until the worker emits finished, giving up after 60 seconds, and
 * returns the result it carried.
 */
#pragma once
// Runs the event loop until the card worker's command has finished.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include "link/card_worker.h"

inline CardCommandResult waitForCommand(CardWorker& worker) {
  CardCommandResult result;
  bool done = false;
  QEventLoop loop;
  const auto c = QObject::connect(&worker, &CardWorker::finished, &loop, [&](const CardCommandResult& r) {
    result = r;
    done = true;
    loop.quit();
  });
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  // Runs no loop when the worker is not running, so done stays false and the expectation fails.
  if (worker.running()) loop.exec();
  QObject::disconnect(c);
  EXPECT_TRUE(done) << "the command did not finish";
  return result;
}
