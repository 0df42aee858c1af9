/*
 * Reads the hexadecimal fields of a property code at 1-based positions. Both readers take a slice
 * and pass it to hexValue; they differ only in whether a short slice is padded on the right with
 * '0'.
 */
#include "base/code_fields.h"

namespace codefield {

int hexValue(const QByteArray& field) {
  static const QByteArray digits("123456789ABCDEF");
  unsigned value = 0;
  for (char c : field) {
    const auto d = digits.indexOf(c);
    // indexOf gives -1 for any other character, so d + 1 is 0; 'A' sits at index 9 and so gives
    // 10.
    value = (value * 16 + static_cast<unsigned>(d + 1)) % 65536;
  }
  return static_cast<int>(value);
}

int zeroFilled(const QByteArray& code, int first, int last) {
  const int length = last - first + 1;
  return hexValue(code.mid(first - 1, length).leftJustified(length, '0'));
}

int asPresent(const QByteArray& code, int first, int last) {
  return hexValue(code.mid(first - 1, last - first + 1));
}

}  // namespace codefield
