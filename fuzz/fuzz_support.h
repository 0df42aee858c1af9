#pragma once
// What every fuzz target needs: a Qt application for fonts and images, an
// operator that answers nothing, a clock that never sleeps, and a program
// folder of its own with prg/ and bmp/.
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>

#include "base/operator.h"
#include "link/link_clock.h"

namespace fuzz {

// Started once, before the first input.
inline void startQt() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(argc, argv);
}

// The program folder of the run, with a trailing separator.
inline const QString& programFolder() {
  static QTemporaryDir dir;
  static const QString folder = [] {
    QDir(dir.path()).mkpath(QStringLiteral("prg"));
    QDir(dir.path()).mkpath(QStringLiteral("bmp"));
    return dir.path() + QLatin1Char('/');
  }();
  return folder;
}

class SilentOperator : public Operator {
 public:
  void message(const QString&, const QString&) override { ++messages; }
  Answer question(const QString&, const QString&, Buttons) override { return Answer::Cancel; }
  QString openFile(const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
  void progress(const QString&, int) override {}
  void progressHide() override {}

  int messages = 0;
};

// Time passes only as the link layer reads the counter.
class InstantClock : public LinkClock {
 public:
  qint64 ticks() override { return now_ += 1000; }
  void sleep(int) override {}
  QDateTime localNow() override { return QDateTime(QDate(2017, 1, 15), QTime(12, 31, 25)); }

 private:
  qint64 now_ = 0;
};

// Stops the run the way a sanitizer would, for a broken invariant.
#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) std::abort(); \
  } while (0)

}  // namespace fuzz
