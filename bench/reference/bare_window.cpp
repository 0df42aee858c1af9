// The denominator of the editor's start-up: a bare Qt Widgets window, shown
// maximised, until its first paint.
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  ExitAfterFirstPaint exit;
  window.installEventFilter(&exit);
  if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  return app.exec();
}
