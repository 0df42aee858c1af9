#pragma once
// Comma-separated lines as spreadsheets read and write them: a field holding a
// comma, a quote or a line end is quoted, with its quotes doubled.
#include <QByteArray>
#include <QStringList>

namespace csv {

// One line (UTF-8, no line end) of the fields.
QByteArray line(const QStringList& fields);

// The fields of one line (UTF-8, without its line end). An unclosed quote
// runs to the end of the line.
QStringList fields(const QByteArray& line);

}  // namespace csv
