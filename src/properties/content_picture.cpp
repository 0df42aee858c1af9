/*
 * Turns the bitmap the operator picks into a file name inside the picture folder. choosePicture
 * asks the Operator for a file and passes it on. copyPictureIn takes a file already in that folder
 * by its name, and copies any other file in under a name that is still free.
 */
#include "properties/content_picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/operator.h"

namespace content {

namespace {

QString withSeparator(const QString& folder) {
  QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
  return path.endsWith('/') ? path : path + '/';
}

}  // namespace

QString copyPictureIn(const QString& chosenPath, const QString& pictureFolder) {
  const QFileInfo chosen(chosenPath);
  const QString folder = withSeparator(pictureFolder);
  if (withSeparator(chosen.absolutePath()).compare(folder, Qt::CaseInsensitive) == 0)
    return chosen.fileName();

  const QString name = chosen.fileName();
  // The last four characters are dropped as the extension. For logo.bmp the base is folder/logo;
  // when logo.bmp exists the loop tries logo1.bmp, then logo12.bmp.
  QString base = folder + name.left(std::max<qsizetype>(0, name.size() - 4));
  QString target = base + QStringLiteral(".bmp");
  for (int n = 1; QFileInfo::exists(target); ++n) {
    base += QString::number(n);
    target = base + QStringLiteral(".bmp");
  }
  QFile::copy(chosenPath, target);
  return QFileInfo(target).fileName();
}

QString choosePicture(Operator& op, const QString& pictureFolder) {
  const QString chosen = op.openFile(QStringLiteral("Bitmaps (*.bmp)"), pictureFolder);
  if (chosen.isEmpty()) return QString();
  return copyPictureIn(chosen, pictureFolder);
}

}  // namespace content
