#include "materials/bitmap_file.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include "materials/image_bound.h"

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kCoreHeaderSize = 12;  // the old OS/2 form
constexpr quint32 kUncompressed = 0, kBitFields = 3, kAlphaBitFields = 6;

template <typename T>
T readLittle(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<T>(bytes.constData() + offset);
}

// A file cut short would otherwise come out as a picture with a made-up
// lower part: the pixel rows an uncompressed bitmap declares must all be there.
bool holdsAllPixelRows(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 fileSize = file.size();
  const QByteArray head = file.read(kFileHeaderSize + 40);
  if (head.size() < kFileHeaderSize + kCoreHeaderSize || !head.startsWith("BM")) return false;

  const qint64 pixelOffset = readLittle<quint32>(head, 10);
  const quint32 infoSize = readLittle<quint32>(head, 14);
  qint64 width = 0, height = 0, bitCount = 0;
  quint32 compression = kUncompressed;
  if (infoSize == kCoreHeaderSize) {
    width = readLittle<quint16>(head, 18);
    height = readLittle<quint16>(head, 20);
    bitCount = readLittle<quint16>(head, 24);
  } else {
    if (head.size() < kFileHeaderSize + 20) return false;
    width = readLittle<qint32>(head, 18);
    height = readLittle<qint32>(head, 22);
    bitCount = readLittle<quint16>(head, 28);
    compression = readLittle<quint32>(head, 30);
  }
  // Sizes beyond these are no picture a sign can use; refusing them also keeps
  // the size sums below from overflowing.
  constexpr qint64 kMaxSide = 1 << 16;
  if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide ||
      bitCount <= 0 || bitCount > 64) {
    return false;
  }
  if (compression != kUncompressed && compression != kBitFields &&
      compression != kAlphaBitFields) {
    return true;  // run-length data has no fixed size; the reader checks it
  }
  const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
  const qint64 rows = height < 0 ? -height : height;
  return pixelOffset + rowBytes * rows <= fileSize;
}

}  // namespace

QImage readBitmap(const QString& path) {
  if (!QFileInfo(path).isFile() || !holdsAllPixelRows(path)) return QImage();
  QImageReader reader(path, "bmp");
  reader.setDecideFormatFromContent(false);
  // The decoded picture stays within the image bound (32 bits a pixel).
  reader.setAllocationLimit(static_cast<int>(kMaxImagePixels * 4 / (1024 * 1024)));
  QImage image;
  if (!reader.read(&image) || image.isNull()) return QImage();
  return image.convertToFormat(QImage::Format_RGB32);
}
