/*
 * Reads and writes the preview's register table as CSV. readRegisterCsv strips the byte order mark
 * and line ends, checks the header, and hands each later line's three fields to registerEntry.
 * registerEntry checks the fields through decimal. The first failure stops reading and leaves a
 * message naming the line. registerCsvLines writes the same header and fields back, and
 * registerValuesOf loads entries into a RegisterValues table.
 */
#include "app/register_csv.h"

#include "app/csv_text.h"
#include "base/text_file.h"

namespace {

const QStringList kHeader{QStringLiteral("element"), QStringLiteral("address"), QStringLiteral("value")};

// Base 10 only, after trimming. Text that toInt rejects, or a value outside low..high, gives
// nullopt; for example " 70000 " fails as an address.
std::optional<int> decimal(const QString& text, int low, int high) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  if (!ok || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

QString elementLetter(SoftElement element) {
  switch (element) {
    case SoftElement::X: return QStringLiteral("X");
    case SoftElement::Y: return QStringLiteral("Y");
    case SoftElement::D: break;
  }
  // D leaves the switch and takes this shared return.
  return QStringLiteral("D");
}

std::optional<RegisterEntry> registerEntry(const QString& element, const QString& address,
                                           const QString& value, QString* problem) {
  auto fail = [problem](const QString& why) -> std::optional<RegisterEntry> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  RegisterEntry entry;
  const QString letter = element.trimmed().toUpper();
  if (letter == QLatin1String("D")) entry.element = SoftElement::D;
  else if (letter == QLatin1String("X")) entry.element = SoftElement::X;
  else if (letter == QLatin1String("Y")) entry.element = SoftElement::Y;
  else return fail(QStringLiteral("软元件应为 D、X 或 Y"));

  const auto at = decimal(address, 0, 0xFFFF);
  if (!at) return fail(QStringLiteral("地址应为 0 到 65535 的十进制数"));
  entry.address = *at;

  const bool coil = entry.element != SoftElement::D;
  // D accepts -32768..65535 so signed and unsigned words both fit; RegisterValues::set later keeps
  // the low 16 bits, so -1 becomes 65535.
  const auto v = coil ? decimal(value, 0, 1) : decimal(value, -32768, 0xFFFF);
  if (!v) {
    return fail(coil ? QStringLiteral("线圈的数值应为 0 或 1")
                     : QStringLiteral("D 的数值应为 -32768 到 65535 的十进制数"));
  }
  entry.value = *v;
  return entry;
}

RegisterTable readRegisterCsv(const QList<QByteArray>& lines) {
  RegisterTable table;
  bool headerRead = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    // Only the first line can carry the byte order mark.
    if (i == 0 && line.startsWith("\xEF\xBB\xBF")) line.remove(0, 3);
    if (line.endsWith('\r')) line.chop(1);
    // Blank lines are skipped before and after the header but still count: the line number in
    // errors is i + 1, the line's position in the input.
    if (line.trimmed().isEmpty()) continue;
    const QStringList fields = csv::fields(line);
    const QString where = QStringLiteral("数值表第 %1 行：").arg(i + 1);
    if (!headerRead) {
      QStringList names;
      for (const QString& f : fields) names << f.trimmed().toLower();
      // The names are compared after trimming and lower-casing, so "Element, ADDRESS ,value"
      // passes; extra or reordered columns fail.
      if (names != kHeader) {
        table.error = where + QStringLiteral("应为 element,address,value");
        return table;
      }
      headerRead = true;
      continue;
    }
    if (fields.size() != 3) {
      table.error = where + QStringLiteral("应有 element,address,value 三项");
      return table;
    }
    QString problem;
    const auto entry = registerEntry(fields[0], fields[1], fields[2], &problem);
    if (!entry) {
      table.error = where + problem;
      return table;
    }
    table.entries.push_back(*entry);
  }
  // Input with only blank lines ends here, with no entries.
  if (!headerRead) table.error = QStringLiteral("数值表没有 element,address,value 表头");
  return table;
}

RegisterTable loadRegisterCsv(const QString& path) {
  const auto lines = textfile::readLines(path);
  if (!lines) {
    RegisterTable table;
    table.error = QStringLiteral("无法读取数值表 %1").arg(path);
    return table;
  }
  return readRegisterCsv(*lines);
}

QList<QByteArray> registerCsvLines(const std::vector<RegisterEntry>& entries) {
  QList<QByteArray> lines{csv::line(kHeader)};
  for (const RegisterEntry& e : entries) {
    lines << csv::line({elementLetter(e.element), QString::number(e.address), QString::number(e.value)});
  }
  return lines;
}

RegisterValues registerValuesOf(const std::vector<RegisterEntry>& entries) {
  RegisterValues values;
  for (const RegisterEntry& e : entries) values.set(e.element, e.address, e.value);
  return values;
}
