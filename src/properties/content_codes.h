#pragma once
// Reading and writing the fields of a property code and the numbers typed into
// the content dialog.
#include <QByteArray>

namespace content {

// The hex field value at 1-based positions first..last of a code; missing
// characters count as 0 in their own place, so "00F" reads as "00F0".
int codeField(const QByteArray& code, int first, int last);

// Upper-case hexadecimal with leading zeros, of the low 16 (8) bits.
QByteArray hex4(int value);
QByteArray hex2(int value);

// A number typed into a text field: a decimal integer, 0 when it is not one,
// kept to its low 16 bits.
int fieldNumber(const QByteArray& text);

// The index a list shows: `value` when it names one of `count` items, else 0.
int listIndex(int value, int count);

}  // namespace content
