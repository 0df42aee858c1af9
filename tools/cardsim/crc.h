#pragma once
// CRC-16/MODBUS computed bit by bit, so the card checks the tool's tables
// rather than sharing them.
#include <QByteArray>
#include <QtGlobal>

namespace sim {

quint16 crc16(const QByteArray& bytes);
// The bytes with their CRC appended low byte first.
QByteArray withCrc(const QByteArray& bytes);
// True when the CRC over the whole frame, its CRC bytes included, is zero.
bool crcIntact(const QByteArray& frame);

}  // namespace sim
