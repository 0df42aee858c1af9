#pragma once
// A temporary program folder with prg/ and bmp/, and helpers to write and
// read its files byte for byte.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/gbk.h"

class ProjectFolder {
 public:
  ProjectFolder() {
    QDir(dir_.path()).mkpath("prg");
    QDir(dir_.path()).mkpath("bmp");
  }
  QString program() const { return dir_.path() + "/"; }
  QString prg(const QString& name = QString()) const { return program() + "prg/" + name; }
  QString bmp(const QString& name = QString()) const { return program() + "bmp/" + name; }
  QString ini() const { return program() + "sys.ini"; }

  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  // Lines given as UTF-8 text, written as GBK with CR LF.
  static void writeLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += gbk::encode(line) + "\r\n";
    write(path, bytes);
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

 private:
  QTemporaryDir dir_;
};
