/*
 * Derives a variable's register binding from its property code and reads its values out of a table
 * of register contents. registerBinding picks fields of the code according to the kind digit.
 * RegisterValues keeps D words and coil states keyed by element and address. Each reader goes
 * through word(), which offsets from the binding's address and reads 0 for anything unbound or
 * unset.
 */
#include "app/register_values.h"

#include <cstring>

#include "base/code_fields.h"
#include "materials/material.h"
#include "properties/content_codes.h"

std::optional<RegisterBinding> registerBinding(const Tobj& m) {
  using codefield::zeroFilled;
  RegisterBinding b;
  switch (m.kind()) {
    case '6': {
      const int lengthWord = zeroFilled(m.code, 9, 12);
      // Only a zero high byte in the length word names D; otherwise there is no element and every
      // read gives 0. The low byte is the byte count, so 5 bytes give count 3.
      if (lengthWord >> 8 == 0) b.element = SoftElement::D;
      b.address = zeroFilled(m.code, 5, 8);
      b.bytes = lengthWord & 0xFF;
      b.count = (b.bytes + 1) / 2;
      return b;
    }
    case '7': {
      if (zeroFilled(m.code, 10, 13) >> 8 == 0) b.element = SoftElement::D;
      b.address = zeroFilled(m.code, 6, 9);
      // The count is 1 register when the low two bits of this digit are 1, and 2 otherwise.
      b.count = ((m.codeAt(5) - '0') & 3) == 1 ? 1 : 2;
      return b;
    }
    case '8': {
      static const SoftElement elements[] = {SoftElement::Y, SoftElement::X, SoftElement::D};
      // The value divided by 16 picks Y, X or D in that order; 3 or more leaves no element.
      const int element = zeroFilled(m.code, 9, 10) / 16;
      if (element < 3) b.element = elements[element];
      b.address = zeroFilled(m.code, 5, 8);
      return b;
    }
    case '9':
      b.element = SoftElement::D;
      b.address = zeroFilled(m.code, 6, 9);
      return b;
    default:
      return std::nullopt;
  }
}

std::optional<char> colourDigitOfValue(int value) {
  // Example: 2 and 6 both give '1', and 4 gives nullopt.
  if (value >= 1 && value <= 3) return char('0' + value - 1);
  if (value >= 5 && value <= 7) return char('0' + value - 5);
  return std::nullopt;
}

void RegisterValues::set(SoftElement element, int address, int value) {
  // Example: D given -1 stores 65535; a coil given 5 stores 1.
  values_[{element, address}] = element == SoftElement::D ? (value & 0xFFFF) : (value != 0);
}

int RegisterValues::raw(SoftElement element, int address) const {
  const auto it = values_.find({element, address});
  return it == values_.end() ? 0 : it->second;
}

int RegisterValues::word(const RegisterBinding& b, int offset) const {
  return b.element ? raw(*b.element, b.address + offset) : 0;
}

std::optional<qint32> RegisterValues::integerValue(const RegisterBinding& b, int numberType) const {
  switch (numberType) {
    case 1:
      return static_cast<qint16>(word(b, 0));
    case 2:
      // Example: 0x0001 at the address and 0x0002 at the next one give 131073.
      return static_cast<qint32>(static_cast<quint32>(word(b, 1)) << 16 | quint32(word(b, 0)));
    default:
      return std::nullopt;
  }
}

float RegisterValues::floatValue(const RegisterBinding& b) const {
  const quint32 bits = static_cast<quint32>(word(b, 1)) << 16 | quint32(word(b, 0));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

QByteArray RegisterValues::characterBytes(const RegisterBinding& b) const {
  QByteArray bytes;
  for (int i = 0; i < b.bytes; ++i) {
    const int w = word(b, i / 2);
    // Even i takes the low byte and odd i the high byte, so 3 bytes read word 0 low, word 0 high,
    // then word 1 low.
    const char c = static_cast<char>(i % 2 == 0 ? w & 0xFF : w >> 8);
    if (c == '\0') break;
    bytes += c;
  }
  return bytes;
}

int RegisterValues::optionNumber(const RegisterBinding& b) const { return word(b, 0); }

RegisterValues::BorderState RegisterValues::borderState(const RegisterBinding& b) const {
  const int w = word(b, 0);
  // Example: 0x0102 gives colour 2 and mode 1.
  return BorderState{w & 0xFF, w >> 8};
}
