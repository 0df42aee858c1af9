#pragma once
// The two hexadecimal notations of the system: frame templates written as hex
// text, and the short hexadecimal fields of a property code.
#include <QByteArray>
#include <QtGlobal>

// The bytes a template such as "FE 5C 4B 89" denotes: the text is upper-cased,
// every character outside 0-9/A-F is skipped, digits pair up high nibble first,
// and a trailing unpaired digit gives nothing.
QByteArray hexTextBytes(const QByteArray& text);

// A property code field read as hexadecimal where every character outside
// "123456789ABCDEF" counts as 0 (so '0', lower case and blanks all give 0);
// the value wraps at 65536. An empty field gives 0.
quint16 hexFieldValue(const QByteArray& field);
