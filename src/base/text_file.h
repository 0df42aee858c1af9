#pragma once
// Whole text files as lists of raw lines (GBK bytes, CR LF line ends).
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace textfile {

// The file's lines without their line ends (CR LF, or a lone LF); nullopt when
// the file cannot be read. A final line end does not start an extra empty line.
std::optional<QList<QByteArray>> readLines(const QString& path);

// Writes every line followed by CR LF through a safe replace: the old file
// stays whole until the new one is complete. Returns an empty string on
// success, else the platform's error text.
QString writeLines(const QString& path, const QList<QByteArray>& lines);

// The same for a buffer of bytes.
QString writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace textfile
