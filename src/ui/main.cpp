// ledsign: the LED sign design and download editor.
#include <QApplication>
#include <QLocale>
#include <QScreen>

#include "link/tram.h"
#include "ui/qt_translations.h"
#include "ui/tmainform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Dates and sizes in the standard dialogs read as Chinese too.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  installQtTranslations(app);
  const QStringList args = app.arguments();
  // An optional argument names a project to open instead of the remembered one.
  TMainForm form(QString(), args.size() > 1 ? args[1] : QString());
  TRam::instance();  // the checksum tables, built once at start-up
  // Without a window manager "maximised" means nothing: take the screen's room.
  if (QScreen* screen = QGuiApplication::primaryScreen()) form.setGeometry(screen->availableGeometry());
  form.showMaximized();
  return app.exec();
}
