/*
 * Builds the register map export. Each material the variable table lists becomes a row of ten
 * texts matching header(): its page, name, kind prefix, register binding and, for label variables,
 * its options. csvFile joins the rows as CSV with a byte order mark and CR LF endings. exportMap
 * asks the operator for a path and writes those bytes.
 */
#include "app/register_map.h"

#include "app/csv_text.h"
#include "base/gbk.h"
#include "base/operator.h"
#include "app/register_csv.h"
#include "base/text_file.h"
#include "app/value_preview.h"
#include "app/variable_table.h"
#include "properties/content_lists.h"

namespace registermap {

namespace {

QString readText(const Tobj& m, const RegisterBinding& b) {
  // Character variables show bytes and the rounded-up word count, e.g. 5 bytes (3 words). Coils
  // show bits, and everything else, including a binding with no element, shows words.
  if (m.kind() == '6') return QStringLiteral("%1字节(%2字)").arg(b.bytes).arg(b.count);
  if (b.element && *b.element != SoftElement::D) return QStringLiteral("%1位").arg(b.count);
  return QStringLiteral("%1字").arg(b.count);
}

QString formatText(const Tobj& m) {
  switch (m.kind()) {
    case '6':
      return QStringLiteral("GBK字符串");
    case '7': {
      const NumberFormat f = numberFormatOf(m);
      // A type index beyond the known number types leaves the column empty rather than indexing
      // past the list.
      if (f.type >= content::numberTypes().size()) return {};
      return content::numberTypes()[f.type] + ' ' + content::alignments()[f.right ? 1 : 0] + ' ' +
             QStringLiteral("%1位小数").arg(f.decimals);
    }
    case '8':
      return QStringLiteral("标签号");
    case '9':
      return QStringLiteral("颜色+显示方式");
  }
  return {};
}

QString optionTexts(const QList<OptionRow>& options) {
  QStringList texts;
  for (qsizetype i = 0; i < options.size(); ++i) {
    // Each text pairs an option's index with its label. Options with empty labels are left out but
    // keep their index, so labels A, empty, B give "0=A; 2=B".
    if (!options[i].label.isEmpty()) texts << QStringLiteral("%1=%2").arg(i).arg(gbk::decode(options[i].label));
  }
  return texts.join(QStringLiteral("; "));
}

}  // namespace

const QStringList& header() {
  static const QStringList names{"页", "变量名称", "类型", "软元件", "地址", "地址(十六进制)",
                                 "读取", "格式", "选项数", "选项"};
  return names;
}

std::vector<QStringList> rows(const std::vector<const Tobj*>& materials) {
  std::vector<QStringList> out;
  for (const Tobj* m : vartable::listedMaterials(materials)) {
    const auto binding = registerBinding(*m);
    const MaterialKind* kind = kindOfDigit(m->kind());
    QStringList row{QString::number(m->page), gbk::decode(m->name),
                    kind ? QString::fromUtf8(kind->prefix) : QString()};
    if (binding) {
      // Address 255 gives "0x00FF": the digits are padded to four and upper-cased, while the
      // prefix stays lower case.
      row << (binding->element ? elementLetter(*binding->element) : QString())
          << QString::number(binding->address)
          << "0x" + QStringLiteral("%1").arg(binding->address, 4, 16, QLatin1Char('0')).toUpper()
          << readText(*m, *binding) << formatText(*m);
    } else {
      // Five empty cells keep the option columns under their headers when there is no binding.
      row << QString() << QString() << QString() << QString() << QString();
    }
    if (m->kind() == '8') {
      const QList<OptionRow> options = labelOptions(*m);
      row << QString::number(options.size()) << optionTexts(options);
    } else {
      row << QString() << QString();
    }
    out.push_back(row);
  }
  return out;
}

QByteArray csvFile(const std::vector<const Tobj*>& materials) {
  QByteArray bytes = "\xEF\xBB\xBF" + csv::line(header()) + "\r\n";
  for (const QStringList& row : rows(materials)) bytes += csv::line(row) + "\r\n";
  return bytes;
}

bool exportMap(Operator& op, const QString& programFolder, const std::vector<const Tobj*>& materials) {
  const QString path = op.saveFile(QStringLiteral("CSV文件 (*.csv)"), programFolder,
                                   QStringLiteral("RegisterMap.csv"));
  // An empty path returns false without writing anything or showing a message.
  if (path.isEmpty()) return false;
  const QString error = textfile::writeBytes(path, csvFile(materials));
  if (!error.isEmpty()) {
    op.message(error, kErrorCaption);
    return false;
  }
  return true;
}

}  // namespace registermap
