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

}  // namespace gbk
