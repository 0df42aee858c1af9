#include "materials/picture_path.h"

#include <QDir>

#include "app/gbk.h"

QString picturePath(const QString& folder, const QByteArray& fileName) {
  if (fileName.isEmpty()) return QString();
  QString base = QDir::cleanPath(QDir(folder).absolutePath());
  if (!base.endsWith(u'/')) base += u'/';
  const QString path = QDir::cleanPath(base + gbk::decode(fileName));
  return path.startsWith(base) && path.size() > base.size() ? path : QString();
}
