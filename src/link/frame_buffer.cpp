/*
 * Appends stop at the first overflow: room() clears ok_, and every later append writes nothing
 * until start() clears the mark again. store() and bytes() work at fixed offsets and leave both
 * the write position and the mark untouched.
 */
#include "link/frame_buffer.h"

#include <cstring>

#include "link/hex_text.h"

void SendBuffer::start(int p) {
  // A start past kSize marks the frame failed at once and puts the position at 0.
  ok_ = p >= 0 && p <= kSize;
  pos_ = ok_ ? p : 0;
}

bool SendBuffer::room(qsizetype n) {
  if (!ok_ || n > kSize - pos_) {
    ok_ = false;
    return false;
  }
  return true;
}

bool SendBuffer::store(int at, const QByteArray& b) {
  if (at < 0 || b.size() > kSize - at) return false;
  std::memcpy(bytes_.data() + at, b.constData(), static_cast<size_t>(b.size()));
  return true;
}

void SendBuffer::appendByte(int v) {
  if (room(1)) bytes_[pos_++] = static_cast<quint8>(v & 0xFF);
}

void SendBuffer::appendWord(int v) {
  if (!room(2)) return;
  bytes_[pos_++] = static_cast<quint8>((v >> 8) & 0xFF);
  bytes_[pos_++] = static_cast<quint8>(v & 0xFF);
}

void SendBuffer::appendLong(quint32 v) {
  if (!room(4)) return;
  // Lowest byte first: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes_[pos_++] = static_cast<quint8>((v >> (8 * i)) & 0xFF);
}

void SendBuffer::appendText(const QByteArray& s) {
  if (!room(s.size())) return;
  std::memcpy(bytes_.data() + pos_, s.constData(), static_cast<size_t>(s.size()));
  pos_ += static_cast<int>(s.size());
}

void SendBuffer::appendHexText(const QByteArray& t) { appendText(hexTextBytes(t)); }

void SendBuffer::appendGeometry(int x, int y, int w, int h) {
  // x and w are divided by 8 before the range check. Example: x 16, y 5, w 64, h 32 give
  // "002005008032".
  const int values[4] = {x / 8, y, w / 8, h};
  QByteArray digits;
  for (int v : values) {
    if (v < 0 || v > 999) {
      ok_ = false;
      return;
    }
    digits.append(static_cast<char>('0' + v / 100));
    digits.append(static_cast<char>('0' + (v % 100) / 10));
    digits.append(static_cast<char>('0' + v % 10));
  }
  appendText(digits);
}

QByteArray SendBuffer::frame() const { return bytes(0, pos_); }

QByteArray SendBuffer::bytes(int from, int n) const {
  if (from < 0 || n < 0 || from > kSize) return {};
  // n is clipped so a read never passes the end; from equal to kSize gives an empty array.
  if (n > kSize - from) n = kSize - from;
  return QByteArray(reinterpret_cast<const char*>(bytes_.data() + from), n);
}
