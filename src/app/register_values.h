#pragma once
// The PLC registers a variable material reads, a table of their values, and
// how the controller card turns register contents into what a variable shows.
// The rules of that reading are decided here and nowhere else:
//
//  - A D register holds a 16-bit word. A register the table does not hold reads 0.
//  - 单字数 is the word as a signed 16-bit number (two's complement).
//  - 双字数 is a signed 32-bit number over two registers, the low word at the
//    variable's address and the high word at the next one.
//  - 浮点数 is an IEEE 754 single over two registers, in the same word order.
//  - A character variable's bytes come from consecutive registers, low byte
//    first (the first character in the low byte of the first register); the
//    text ends at the first zero byte and is decoded as GBK.
//  - A label variable on D takes the word as an unsigned option number; on a
//    coil (线圈X, 线圈Y) it takes the coil's state, 0 or 1. A number with no
//    option (at or above the option count, or an option without text) shows
//    nothing.
//  - A dynamic border's register holds the colour in its low (first) byte and
//    the display mode in its high byte: 0 show, 1 flash, 2 hide.
//  - Option and border colours: 1 red, 2 green, 3 yellow, 5 to 7 the same
//    flashing; any other value keeps the material's own colour.
#include <QByteArray>
#include <QtGlobal>

#include <map>
#include <optional>
#include <utility>

struct Tobj;

// 软元件: data register D and the coils X and Y.
enum class SoftElement { D, X, Y };

// The registers one variable material reads.
struct RegisterBinding {
  std::optional<SoftElement> element;  // none when the code names no known element
  int address = 0;
  int count = 1;  // registers, or coils, from the address on
  int bytes = 0;  // character variables: the byte count
};

// The binding of a character, numeric or label variable or a dynamic border
// (kind digits 6..9), from its property code; nullopt for other kinds.
std::optional<RegisterBinding> registerBinding(const Tobj& m);

// Dot colour digit ("0" red, "1" green, "2" yellow) of a colour value 1..3 or
// 5..7, or nullopt for any other value.
std::optional<char> colourDigitOfValue(int value);

class RegisterValues {
 public:
  // A word (D, kept to 16 bits) or a coil state (X, Y, nonzero is on).
  void set(SoftElement element, int address, int value);
  bool empty() const { return values_.empty(); }

  // The raw contents: a word 0..65535 or a coil 0..1; 0 when not held.
  int raw(SoftElement element, int address) const;

  // A numeric variable's value for its number type (0 float, 1 one word,
  // 2 double word); other types read nothing.
  std::optional<qint32> integerValue(const RegisterBinding& b, int numberType) const;
  float floatValue(const RegisterBinding& b) const;
  // A character variable's bytes (GBK), up to the first zero byte.
  QByteArray characterBytes(const RegisterBinding& b) const;
  // A label variable's option number.
  int optionNumber(const RegisterBinding& b) const;

  struct BorderState {
    int colour = 0;  // the low byte
    int mode = 0;    // the high byte
    bool hidden() const { return mode == 2; }
  };
  BorderState borderState(const RegisterBinding& b) const;

 private:
  int word(const RegisterBinding& b, int offset) const;
  std::map<std::pair<SoftElement, int>, int> values_;
};
