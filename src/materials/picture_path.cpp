#include "materials/picture_path.h"

#include <QDir>

#include "base/gbk.h"

QString picturePath(const QString& folder, const QByteArray& fileName) {
  // No file name holds a NUL byte; the file system would cut the name there.
  if (fileName.isEmpty() || fileName.contains('\0')) return QString();
  QString base = QDir::cleanPath(QDir(folder).absolutePath());
  if (!base.endsWith(u'/')) base += u'/';
  const QString path = QDir::cleanPath(base + gbk::decode(fileName));
  return path.startsWith(base) && path.size() > base.size() ? path : QString();
}
