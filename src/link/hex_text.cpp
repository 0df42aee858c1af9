/*
 * Turns template hex text into bytes with one pending nibble: high holds it, -1 when none.
 */
#include "link/hex_text.h"

namespace {

int digitOf(char c, const char* digits) {
  for (int i = 0; digits[i]; ++i)
    if (digits[i] == c) return i;
  return -1;
}

}  // namespace

QByteArray hexTextBytes(const QByteArray& text) {
  QByteArray out;
  int high = -1;
  for (char c : text.toUpper()) {
    int d = digitOf(c, "0123456789ABCDEF");
    // Separators are skipped, so "FE5C" and "FE 5C" give the same two bytes.
    if (d < 0) continue;
    if (high < 0) {
      high = d;
    } else {
      out.append(static_cast<char>(high * 16 + d));
      high = -1;
    }
  }
  return out;
}
