#include "link/tram.h"

TRam::TRam() {
  // Reflected polynomial 0x8005; the "high" table is the low byte of each
  // entry, as the Modbus tables are named after the register byte they feed.
  for (int i = 0; i < 256; ++i) {
    unsigned v = static_cast<unsigned>(i);
    for (int bit = 0; bit < 8; ++bit) v = (v & 1) ? (v >> 1) ^ 0xA001 : v >> 1;
    high_[i] = static_cast<quint8>(v & 0xFF);
    low_[i] = static_cast<quint8>(v >> 8);
  }
}

const TRam& TRam::instance() {
  static const TRam ram;
  return ram;
}

std::array<quint8, 2> TRam::crc(const quint8* data, int n) const {
  quint8 first = 0xFF, second = 0xFF;
  for (int i = 0; i < n; ++i) {
    quint8 index = first ^ data[i];
    first = high_[index] ^ second;
    second = low_[index];
  }
  return {first, second};
}

std::array<quint8, 2> TRam::crc(const QByteArray& bytes) const {
  return crc(reinterpret_cast<const quint8*>(bytes.constData()), static_cast<int>(bytes.size()));
}

bool TRam::intact(const quint8* data, int n) const {
  auto c = crc(data, n);
  return c[0] == 0 && c[1] == 0;
}
