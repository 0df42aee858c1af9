/*
 * Builds one comma-separated line from fields and splits one back, quoting a field only when it
 * needs quoting.
 */
#include "app/csv_text.h"

namespace csv {

QByteArray line(const QStringList& fields) {
  QByteArray out;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    QByteArray field = fields[i].toUtf8();
    if (field.contains(',') || field.contains('"') || field.contains('\n') || field.contains('\r')) {
      field.replace("\"", "\"\"");
      field = '"' + field + '"';
    }
    out += field;
  }
  return out;
}

QStringList fields(const QByteArray& line) {
  QStringList out;
  QByteArray field;
  bool quoted = false;
  // Outside quotes, a quote opens quoting even in mid-field, so a"b,c" reads as the single field
  // ab,c; inside quotes, a doubled quote gives one quote.
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      out << QString::fromUtf8(field);
      field.clear();
    } else {
      field += c;
    }
  }
  // The last field is always added, so an empty line gives one empty field and a,b, gives three.
  out << QString::fromUtf8(field);
  return out;
}

}  // namespace csv
