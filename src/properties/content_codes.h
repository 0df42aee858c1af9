#pragma once
// Writing the fields of a property code and reading the numbers typed into
// the content dialog; base/code_fields reads the fields.
#include <QByteArray>

namespace content {

// Upper-case hexadecimal with leading zeros, of the low 16 (8) bits.
QByteArray hex4(int value);
QByteArray hex2(int value);

// A number typed into a text field: a decimal integer, 0 when it is not one,
// kept to its low 16 bits.
int fieldNumber(const QByteArray& text);

// The index a list shows: `value` when it names one of `count` items, else 0.
int listIndex(int value, int count);

}  // namespace content
