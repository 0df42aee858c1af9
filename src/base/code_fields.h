#pragma once
// The short hexadecimal fields of a property code (positions 5 onward), read by
// fixed 1-based positions. A code may be shorter than the field asks for, and
// the system reads such a field in two ways, each where it always has:
//
//   zeroFilled  a missing character counts as '0' in its own place, so "00F"
//               read at 5..8 is "00F0" (240). The content dialog and the
//               variable table read fields this way.
//   asPresent   only the characters present are read, so "00F" read at 5..8
//               is "00F" (15). The downloads read fields this way.
//
// Both agree whenever the code holds the whole field.
#include <QByteArray>

namespace codefield {

// A field read as hexadecimal where every character outside "123456789ABCDEF"
// counts as 0 (so '0', lower case and blanks all give 0); the value wraps at
// 65536. An empty field gives 0.
int hexValue(const QByteArray& field);

// The field at positions first..last, a missing character read as '0'.
int zeroFilled(const QByteArray& code, int first, int last);

// The field at positions first..last, from the characters the code holds.
int asPresent(const QByteArray& code, int first, int last);

}  // namespace codefield
