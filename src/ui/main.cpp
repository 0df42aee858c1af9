// ledsign: the LED sign design and download editor.
#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QScreen>

#include <cstdio>
#include <cstring>

#include "link/tram.h"
#include "ui/qt_translations.h"
#include "ui/tmainform.h"

namespace {

const char kUsage[] =
    "usage: ledsign [PROJECT.prg]\n"
    "  ledsign              opens the project remembered in sys.ini, else a new test.prg\n"
    "  ledsign PROJECT.prg  opens PROJECT.prg\n"
    "  ledsign --help\n"
    "  ledsign --version\n"
    "Qt's own options, such as -platform offscreen, are taken as well.\n"
    "Projects live in prg/, pictures in bmp/ and the settings in sys.ini of the program\n"
    "folder: the executable's folder when it holds prg/ or can be written, else\n"
    "~/.local/share/ledsign/, which gets the sample project the first time.\n";

// Answered before the window system is asked for, so that they work without a display.
bool answeredOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("ledsign " LEDSIGN_VERSION "\n", stdout);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (answeredOption(argc, argv)) return 0;
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.ledsign.LedSign"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.ledsign.LedSign")));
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
