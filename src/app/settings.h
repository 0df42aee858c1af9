#pragma once
// The settings file "sys.ini" beside the executable: a list of lines whose
// position gives the meaning (1 project path, 2 port text, 3 address, 4 link type).
#include <QByteArray>
#include <QList>
#include <QString>

#include "link/link_settings.h"

namespace settings {

QString fileName(const QString& programFolder);  // programFolder + "sys.ini"

// Reads a decimal number the forgiving way: `fallback` when it is not one.
int readNumber(const QByteArray& text, int fallback);

// What start-up takes from the lines of sys.ini: the link settings only when
// there are at least four lines; a non-numeric link type reads as 0.
LinkSettings linkSettingsFrom(const QList<QByteArray>& lines);

// The link settings stored beside the executable (defaults when sys.ini is
// missing or shorter than four lines).
LinkSettings readLinkSettings(const QString& programFolder);

// The editor's fast download choice lives beside sys.ini in a file of its
// own, "download.ini", one line: "1" fast, anything else the normal timing.
QString fastDownloadFileName(const QString& programFolder);
bool readFastDownload(const QString& programFolder);
// Empty on success, else the platform's error.
QString writeFastDownload(const QString& programFolder, bool fast);

}  // namespace settings
