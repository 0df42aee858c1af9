#pragma once
// Texts of the model are held as the GBK bytes that files and frames carry;
// these two convert at the edges that need characters (widgets, fonts, JSON).
#include <QByteArray>
#include <QString>

namespace gbk {

// Characters that GBK cannot hold become '?'.
QByteArray encode(const QString& text);
// Bytes that are not valid GBK (a cut double-byte character, for one) become U+FFFD.
QString decode(const QByteArray& bytes);
// For showing stored bytes as they are: like decode, but each byte that is not
// valid GBK appears as \xNN (two upper-case hex digits), so none is lost from sight.
QString decodeForDisplay(const QByteArray& bytes);

// The longest start of `bytes` that is at most maxBytes long and does not end
// inside a double-byte character (a lead byte 0x81..0xFE and the byte after
// it). Fixed-width fields pad the result; a bare byte cut would leave a lone
// lead byte that spoils the glyph and the text after it.
QByteArray cut(const QByteArray& bytes, qsizetype maxBytes);

}  // namespace gbk
