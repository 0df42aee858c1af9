#pragma once
// Frame templates written as hex text. The other hexadecimal notation, the
// fields of a property code, is read by base/code_fields.
#include <QByteArray>

// The bytes a template such as "FE 5C 4B 89" denotes: the text is upper-cased,
// every character outside 0-9/A-F is skipped, digits pair up high nibble first,
// and a trailing unpaired digit gives nothing.
QByteArray hexTextBytes(const QByteArray& text);
