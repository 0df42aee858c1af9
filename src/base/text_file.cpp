#include "base/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {

namespace {

FileCalls platformCalls;
FileCalls* currentCalls = &platformCalls;

constexpr int kTempAttempts = 100;

QString failure(const char* what, const QString& path, int error) {
  return QStringLiteral("%1 \"%2\"。%3").arg(QString::fromUtf8(what), path, qt_error_string(error));
}

// The file a replace must land on: a symbolic link keeps pointing at it.
QString replaceTarget(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink() && info.exists()) return info.canonicalFilePath();
  return path;
}

// A file that may not be written is not replaced behind its back, though the
// folder would allow the rename: 0 when it may be written or is not there.
int mayReplace(const QByteArray& target) {
  const int fd = ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) return ::close(fd), 0;
  return errno == ENOENT ? 0 : errno;
}

// The new file gets the old file's permissions; a new name gets the usual ones.
void takeOverMode(int fd, const QByteArray& target) {
  struct stat old {};
  if (::stat(target.constData(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
}

// The folder's entry for the new name reaches the disk too; a folder that
// cannot be synced is no reason to call a complete write failed.
void syncFolderOf(const QByteArray& target) {
  const qsizetype cut = target.lastIndexOf('/');
  const QByteArray folder = cut < 0 ? QByteArray(".") : cut == 0 ? QByteArray("/") : target.left(cut);
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int writeAll(FileCalls& calls, int fd, const QByteArray& bytes) {
  qint64 done = 0;
  while (done < bytes.size()) {
    qint64 written = 0;
    const int error = calls.write(fd, bytes.constData() + done, bytes.size() - done, &written);
    if (error == EINTR) continue;
    if (error != 0) return error;
    // A write that takes nothing and names no error would loop for ever.
    if (written <= 0) return EIO;
    done += written;
  }
  return 0;
}

}  // namespace

int FileCalls::create(const QByteArray& path, int* fd) {
  *fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return *fd < 0 ? errno : 0;
}

int FileCalls::write(int fd, const char* data, qint64 n, qint64* written) {
  const ssize_t got = ::write(fd, data, static_cast<size_t>(n));
  *written = got < 0 ? 0 : got;
  return got < 0 ? errno : 0;
}

int FileCalls::sync(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int FileCalls::close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int FileCalls::rename(const QByteArray& from, const QByteArray& to) {
  return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

void FileCalls::remove(const QByteArray& path) { ::unlink(path.constData()); }

void setFileCalls(FileCalls* calls) { currentCalls = calls ? calls : &platformCalls; }

QList<QByteArray> splitLines(const QByteArray& all) {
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

std::optional<QList<QByteArray>> readLines(const QString& path, QString* error) {
  QFile file(path);
  QByteArray all;
  if (file.open(QIODevice::ReadOnly)) all = file.readAll();
  if (!file.isOpen() || file.error() != QFileDevice::NoError) {
    if (error) *error = QStringLiteral("无法读取文件 \"%1\"。%2").arg(path, file.errorString());
    return std::nullopt;
  }
  return splitLines(all);
}

// The new content goes to a fresh file beside the old one; only when every
// byte is written and synced does a rename put it in the old one's place.
QString writeBytes(const QString& path, const QByteArray& bytes) {
  FileCalls& calls = *currentCalls;
  const QByteArray target = QFile::encodeName(replaceTarget(path));
  int error = mayReplace(target);
  if (error != 0) return failure("无法创建文件", path, error);
  QByteArray temp;
  int fd = -1;
  error = EEXIST;
  for (int attempt = 0; attempt < kTempAttempts && error == EEXIST; ++attempt) {
    temp = target + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate() % 1000000);
    error = calls.create(temp, &fd);
  }
  if (error != 0) return failure("无法创建文件", path, error);
  takeOverMode(fd, target);

  error = writeAll(calls, fd, bytes);
  if (error == 0) error = calls.sync(fd);
  const int closed = calls.close(fd);
  if (error == 0) error = closed;
  if (error == 0) error = calls.rename(temp, target);
  if (error != 0) {
    calls.remove(temp);
    return failure("无法写入文件", path, error);
  }
  syncFolderOf(target);
  return QString();
}

QByteArray linesText(const QList<QByteArray>& lines) {
  QByteArray bytes;
  for (const QByteArray& line : lines) {
    bytes.append(line);
    bytes.append("\r\n");
  }
  return bytes;
}

QString writeLines(const QString& path, const QList<QByteArray>& lines) {
  return writeBytes(path, linesText(lines));
}

}  // namespace textfile
