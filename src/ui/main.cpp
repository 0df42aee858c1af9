// ledsign: the LED sign design and download editor.
#include <QApplication>

#include "ui/tmainform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  // An optional argument names a project to open instead of the remembered one.
  TMainForm form(QString(), args.size() > 1 ? args[1] : QString());
  form.showMaximized();
  return app.exec();
}
