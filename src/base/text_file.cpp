#include "base/text_file.h"

#include <QFile>
#include <QSaveFile>

namespace textfile {

std::optional<QList<QByteArray>> readLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray all = file.readAll();
  QList<QByteArray> lines;
  qsizetype start = 0;
  while (start < all.size()) {
    qsizetype end = all.indexOf('\n', start);
    if (end < 0) end = all.size();
    qsizetype stop = end;
    if (stop > start && all[stop - 1] == '\r') --stop;
    lines.append(all.mid(start, stop - start));
    start = end + 1;
  }
  return lines;
}

QString writeBytes(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return QStringLiteral("无法创建文件 \"%1\"。%2").arg(path, file.errorString());
  }
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    QString error = file.errorString();
    file.cancelWriting();
    return QStringLiteral("无法写入文件 \"%1\"。%2").arg(path, error);
  }
  return QString();
}

QString writeLines(const QString& path, const QList<QByteArray>& lines) {
  QByteArray bytes;
  for (const QByteArray& line : lines) {
    bytes.append(line);
    bytes.append("\r\n");
  }
  return writeBytes(path, bytes);
}

}  // namespace textfile
