#pragma once
// The checksum service: CRC-16/MODBUS with the two 256-entry tables of Modbus
// RTU, built once at start-up (the first call of instance()).
#include <QByteArray>
#include <QtGlobal>

#include <array>

class TRam {
 public:
  static const TRam& instance();

  // The CRC of the first n bytes as the two bytes in sending order (low, high).
  std::array<quint8, 2> crc(const quint8* data, int n) const;
  std::array<quint8, 2> crc(const QByteArray& bytes) const;

  // A received frame is intact when the CRC over all of it, its own two CRC
  // bytes included, is zero.
  bool intact(const quint8* data, int n) const;

  const std::array<quint8, 256>& highTable() const { return high_; }
  const std::array<quint8, 256>& lowTable() const { return low_; }

 private:
  TRam();
  std::array<quint8, 256> high_{};
  std::array<quint8, 256> low_{};
};
