#include "app/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace programfolder {

namespace {

QString withSeparator(const QString& folder) {
  const QString clean = QDir::cleanPath(folder);
  return QDir::toNativeSeparators(clean.endsWith('/') ? clean : clean + '/');
}

// The copy is the operator's to change, whatever the installed file's mode.
void copyOwnable(const QString& from, const QString& to) {
  if (QFile::copy(from, to)) QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner);
}

// Copies what is missing; the operator's own files stay as they are.
void copyMissing(const QString& from, const QString& to) {
  for (const QFileInfo& sample : QDir(from).entryInfoList(QDir::Files)) {
    copyOwnable(sample.filePath(), QDir(to).filePath(sample.fileName()));
  }
}

void layOut(const QString& userFolder, const QString& samplesFolder) {
  QDir user(userFolder);
  const bool laidOutBefore = user.exists(QStringLiteral("prg"));
  user.mkpath(QStringLiteral("prg"));
  user.mkpath(QStringLiteral("bmp"));
  if (laidOutBefore) return;
  const QDir samples(samplesFolder);
  copyMissing(samples.filePath(QStringLiteral("prg")), user.filePath(QStringLiteral("prg")));
  copyMissing(samples.filePath(QStringLiteral("bmp")), user.filePath(QStringLiteral("bmp")));
  // The samples' sys.ini names the sample project, which a first start opens.
  copyOwnable(samples.filePath(QStringLiteral("sys.ini")), user.filePath(QStringLiteral("sys.ini")));
}

}  // namespace

bool isWritable(const QString& folder) { return QFileInfo(folder).isWritable(); }

QString choose(const Places& places, const WritableTest& writable) {
  const QDir executable(places.executableFolder);
  if (executable.exists(QStringLiteral("prg")) || writable(places.executableFolder)) {
    return withSeparator(places.executableFolder);
  }
  layOut(places.userFolder, places.samplesFolder);
  return withSeparator(places.userFolder);
}

Places ofRunningProgram() {
  const QString executableFolder = QCoreApplication::applicationDirPath();
  // One folder for the editor and its tools, whatever the executable is
  // called: the application data folder of "ledsign".
  const QString userFolder =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ledsign");
  return Places{executableFolder, userFolder,
                QDir(executableFolder).filePath(QStringLiteral(LEDSIGN_SAMPLES_FROM_BIN))};
}

QString ofThisProgram() {
  static const QString folder = choose(ofRunningProgram());
  return folder;
}

}  // namespace programfolder
