/*
 * Formats fixed-width upper-case hexadecimal fields for property codes and parses typed decimal
 * numbers into 16-bit values.
 */
#include "properties/content_codes.h"

namespace content {

QByteArray hex4(int value) {
  // 300 gives "012C"; -1 is masked to "FFFF".
  return QByteArray::number(value & 0xFFFF, 16).toUpper().rightJustified(4, '0');
}

QByteArray hex2(int value) {
  return QByteArray::number(value & 0xFF, 16).toUpper().rightJustified(2, '0');
}

int fieldNumber(const QByteArray& text) {
  bool ok = false;
  int value = text.toInt(&ok, 10);
  // "70000" parses to 70000 and is kept as 4464.
  return ok ? (value & 0xFFFF) : 0;
}

int listIndex(int value, int count) { return value >= 0 && value < count ? value : 0; }

}  // namespace content
