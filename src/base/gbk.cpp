#include "base/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// Length of the UTF-8 sequence that starts with byte b (1 for a stray byte).
size_t utf8Length(unsigned char b) {
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

// What stands in the output for one input sequence that cannot be converted.
using Replacement = QByteArray (*)(QByteArrayView skipped);

// Converts through iconv. An input sequence the target cannot take is skipped
// (a whole UTF-8 character when reading UTF-8, one byte otherwise) and its
// replacement is written in its place.
QByteArray convert(const char* to, const char* from, const QByteArray& in, Replacement replace) {
  QByteArray out;
  if (in.isEmpty()) return out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  const bool fromUtf8 = qstrcmp(from, "UTF-8") == 0;
  std::vector<char> buffer(static_cast<size_t>(in.size()) * 4 + 16);
  char* src = const_cast<char*>(in.constData());
  size_t srcLeft = static_cast<size_t>(in.size());
  while (srcLeft > 0) {
    char* dst = buffer.data();
    size_t dstLeft = buffer.size();
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer.data(), static_cast<qsizetype>(buffer.size() - dstLeft));
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    size_t step = fromUtf8 ? utf8Length(static_cast<unsigned char>(*src)) : 1;
    step = std::min(srcLeft, step);
    out.append(replace(QByteArrayView(src, static_cast<qsizetype>(step))));
    src += step;
    srcLeft -= step;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace

namespace gbk {

QByteArray encode(const QString& text) {
  return convert("GBK", "UTF-8", text.toUtf8(), [](QByteArrayView) { return QByteArray("?"); });
}

QString decode(const QByteArray& bytes) {
  return QString::fromUtf8(
      convert("UTF-8", "GBK", bytes, [](QByteArrayView) { return QByteArray("\xEF\xBF\xBD"); }));
}

QString decodeForDisplay(const QByteArray& bytes) {
  return QString::fromUtf8(convert("UTF-8", "GBK", bytes, [](QByteArrayView skipped) {
    QByteArray shown;
    for (char b : skipped) shown += "\\x" + QByteArray(1, b).toHex().toUpper();
    return shown;
  }));
}

QByteArray cut(const QByteArray& bytes, qsizetype maxBytes) {
  if (bytes.size() <= maxBytes) return bytes;
  qsizetype end = 0;
  while (end < maxBytes) {
    const auto b = static_cast<unsigned char>(bytes[end]);
    const qsizetype length = b >= 0x81 && b <= 0xFE ? 2 : 1;
    if (end + length > maxBytes) break;
    end += length;
  }
  return bytes.left(end);
}

}  // namespace gbk
