// The editor started as ledsign starts it, on a given program folder and
// project, until its canvas has painted the project for the first time.
#include <QApplication>
#include <QScreen>

#include <cstdio>

#include "first_paint.h"
#include "link/tram.h"
#include "ui/tframe2.h"
#include "ui/tmainform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fputs("usage: bench_editor_first_paint PROGRAM_FOLDER PROJECT.prg\n", stderr);
    return 2;
  }
  TMainForm form(args[1], args[2]);
  TRam::instance();
  ExitAfterFirstPaint exit;
  form.pmk->installEventFilter(&exit);
  if (QScreen* screen = QGuiApplication::primaryScreen()) form.setGeometry(screen->availableGeometry());
  form.showMaximized();
  return app.exec();
}
