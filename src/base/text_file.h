#pragma once
// Whole text files as lists of raw lines (GBK bytes, CR LF line ends).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace textfile {

// The file's lines without their line ends (CR LF, or a lone LF); nullopt when
// the file cannot be read, with the reason in *error when given. A final line
// end does not start an extra empty line.
std::optional<QList<QByteArray>> readLines(const QString& path, QString* error = nullptr);

// The lines of bytes already read, split as readLines splits a file.
QList<QByteArray> splitLines(const QByteArray& bytes);

// Writes every line followed by CR LF through a safe replace: the old file
// stays whole until the new one is complete. Returns an empty string on
// success, else the message with the platform's error text.
QString writeLines(const QString& path, const QList<QByteArray>& lines);
// The lines as a file holds them, each ended by CR LF.
QByteArray linesText(const QList<QByteArray>& lines);

// The same for a buffer of bytes.
QString writeBytes(const QString& path, const QByteArray& bytes);

// The system calls a safe replace makes. Each returns 0 or the platform's
// error number. Tests put their own in place to fail any one of them.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // Creates a new file for writing only; EEXIST when it is there already.
  virtual int create(const QByteArray& path, int* fd);
  // Writes at most n bytes; *written tells how many went.
  virtual int write(int fd, const char* data, qint64 n, qint64* written);
  virtual int sync(int fd);
  virtual int close(int fd);
  virtual int rename(const QByteArray& from, const QByteArray& to);
  virtual void remove(const QByteArray& path);
};

// The calls every safe replace uses from now on; nullptr restores the
// platform's own. The caller keeps ownership.
void setFileCalls(FileCalls* calls);

}  // namespace textfile
