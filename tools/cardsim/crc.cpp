/*
 * Computes CRC-16 with start value FFFF and reflected polynomial A001, appended low byte first.
 * Running it over a frame that already carries its CRC gives 0.
 */
#include "crc.h"

namespace sim {

quint16 crc16(const QByteArray& bytes) {
  quint16 crc = 0xFFFF;
  for (char c : bytes) {
    crc ^= static_cast<quint8>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

QByteArray withCrc(const QByteArray& bytes) {
  const quint16 crc = crc16(bytes);
  QByteArray out = bytes;
  out.append(static_cast<char>(crc & 0xFF));
  out.append(static_cast<char>(crc >> 8));
  return out;
}

// Frames shorter than two bytes cannot carry a CRC and fail the check.
bool crcIntact(const QByteArray& frame) { return frame.size() >= 2 && crc16(frame) == 0; }

}  // namespace sim
