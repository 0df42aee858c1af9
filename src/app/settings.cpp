/*
 * Reads the link settings from the positional lines of sys.ini and keeps the fast download choice
 * in its own one-line download.ini. The folder and file name are joined with no separator, so
 * programFolder has to end in one already.
 */
#include "app/settings.h"

#include "base/gbk.h"
#include "base/text_file.h"

namespace settings {

QString fileName(const QString& programFolder) { return programFolder + QStringLiteral("sys.ini"); }

int readNumber(const QByteArray& text, int fallback) {
  bool ok = false;
  // Surrounding blanks are dropped first, so " 2 " reads as 2; any non-digit text gives the
  // fallback.
  int value = text.trimmed().toInt(&ok, 10);
  return ok ? value : fallback;
}

LinkSettings linkSettingsFrom(const QList<QByteArray>& lines) {
  LinkSettings link;
  // The first line, the project path, is not read here; fewer than four lines leave every field at
  // its default.
  if (lines.size() >= 4) {
    link.comm = gbk::decode(lines[1]);
    link.address = gbk::decode(lines[2]);
    link.type = readNumber(lines[3], 0);
    // A number outside 0..2, such as 5, falls back to 0, just as non-numeric text does.
    if (link.type < 0 || link.type > 2) link.type = 0;
  }
  return link;
}

LinkSettings readLinkSettings(const QString& programFolder) {
  auto lines = textfile::readLines(fileName(programFolder));
  return lines ? linkSettingsFrom(*lines) : LinkSettings{};
}

QString fastDownloadFileName(const QString& programFolder) {
  return programFolder + QStringLiteral("download.ini");
}

bool readFastDownload(const QString& programFolder) {
  const auto lines = textfile::readLines(fastDownloadFileName(programFolder));
  // A missing or empty file, or a first line other than 1, gives false.
  return lines && !lines->isEmpty() && readNumber(lines->first(), 0) == 1;
}

QString writeFastDownload(const QString& programFolder, bool fast) {
  return textfile::writeLines(fastDownloadFileName(programFolder), {fast ? "1" : "0"});
}

}  // namespace settings
