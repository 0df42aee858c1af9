/*
 * Builds the variable table. listed finds materials by name prefix in four fixed passes, rowOf
 * fills five GBK cells according to the pass, exportLines pads each cell to its column's pixel
 * width, and exportTable asks the Operator for a path and writes the lines. local converts the
 * fixed UTF-8 captions to GBK.
 */
#include "app/variable_table.h"

#include "base/code_fields.h"
#include "base/gbk.h"
#include "base/operator.h"
#include "base/text_file.h"

namespace vartable {

namespace {

// Only names numbered 1 to 100 are found, so a name such as "数值变量101" is never listed.
constexpr int kMaxNumber = 100;
// Cells are padded with this many spaces before they are cut. A column wider than the text plus 66
// bytes therefore comes out shorter than its width.
constexpr int kCellPadding = 66;

QByteArray local(const char* utf8) { return gbk::encode(QString::fromUtf8(utf8)); }

QByteArray positionText(const Tobj& m) {
  // For example, x 10 and y 20 give "[ 10,20 ]   ". Other columns take the text that follows.
  return "[ " + QByteArray::number(m.x) + "," + QByteArray::number(m.y) + " ]   ";
}

QByteArray numericFormat(const Tobj& m) {
  // For characters at or above "0" this agrees with the type bits that numberFormatOf reads. For
  // example, 'D' gives 20 % 4 = 0, the float text.
  const int v = (m.codeAt(5) - '0') % 4;  // negative for characters below "0"
  switch (v) {
    case 0: return local("颜色+小数位+4字节浮点数");
    case 1: return local("颜色+小数位+2字节整数");
    case 2: return local("颜色+小数位+4字节整数");
    default: return {};
  }
}

QByteArray characterFormat(const Tobj& m) {
  // The string length is the field at positions 9..12.
  return local("颜色+任意值+") + QByteArray::number(codefield::zeroFilled(m.code, 9, 12)) +
         local("字节字符串");
}

enum class Pass { Border, Label, Numeric, Character };

Row rowOf(Pass pass, int number, const Tobj& m) {
  Row row;
  row[0] = QByteArray::number(number);
  row[3] = m.name;
  row[4] = positionText(m);
  switch (pass) {
    case Pass::Border:
      // Borders and numeric variables take the address at positions 6..9; labels and characters
      // take it at 5..8.
      row[1] = addressText(m.code, 6);
      row[2] = local("颜色+功能号");
      break;
    case Pass::Label:
      row[1] = addressText(m.code, 5);
      row[2] = local("颜色+标签号");
      // Every pass except borders adds the material's content after the position.
      row[4] += m.content;
      break;
    case Pass::Numeric:
      row[1] = addressText(m.code, 6);
      row[2] = numericFormat(m);
      row[4] += m.content;
      break;
    case Pass::Character:
      row[1] = addressText(m.code, 5);
      row[2] = characterFormat(m);
      row[4] += m.content;
      break;
  }
  return row;
}

QByteArray cell(const QByteArray& text, int pixels) {
  const int width = pixels / 8 + 4;
  // For example, 100 pixels give 16 bytes, 0 pixels give 4, and widths below -32 clamp to 0.
  return (text + QByteArray(kCellPadding, ' ')).left(std::max(0, width));
}

QByteArray line(const Row& row, const QList<int>& widths) {
  QByteArray out;
  // A column with no width entry is treated as 0 pixels and so becomes 4 bytes.
  for (int k = 0; k < kColumns; ++k) out += cell(row[k], k < widths.size() ? widths[k] : 0);
  return out;
}

}  // namespace

const Row& captions() {
  static const Row row{local("序号"), local("起始地址 (字)"), local("类型格式"),
                       local("变量名称"), local("坐标及初始值")};
  return row;
}

QList<int> initialWidths() { return {36, 100, 180, 100, 260}; }

QByteArray addressText(const QByteArray& code, int first) {
  // For example, a code with "00F" at 5.. shows "[ 00F ]  240": the brackets hold only the present
  // characters, while the value reads the field zero-filled.
  const QByteArray field = code.mid(first - 1, 4);
  return "[ " + field + " ]  " + QByteArray::number(codefield::zeroFilled(code, first, first + 3));
}

namespace {

struct Listed {
  Pass pass;
  const Tobj* material;
};

std::vector<Listed> listed(const std::vector<const Tobj*>& materials) {
  // This order of passes fixes the row order: borders, then labels, numerics and characters.
  static const std::pair<Pass, const char*> passes[] = {
      {Pass::Border, "动态边框"},
      {Pass::Label, "标签变量"},
      {Pass::Numeric, "数值变量"},
      {Pass::Character, "字符变量"},
  };
  std::vector<Listed> out;
  for (const auto& [pass, prefix] : passes) {
    // Within a pass, rows follow the name number and not the stacking order. Only the first
    // material in stacking order with a given name is listed; later duplicates are dropped.
    for (int n = 1; n <= kMaxNumber; ++n) {
      const QByteArray name = gbk::encode(QString::fromUtf8(prefix) + QString::number(n));
      for (const Tobj* m : materials) {
        if (m && m->name == name) {
          out.push_back({pass, m});
          break;
        }
      }
    }
  }
  return out;
}

}  // namespace

std::vector<const Tobj*> listedMaterials(const std::vector<const Tobj*>& materials) {
  std::vector<const Tobj*> out;
  for (const Listed& l : listed(materials)) out.push_back(l.material);
  return out;
}

std::vector<Row> rows(const std::vector<const Tobj*>& materials) {
  std::vector<Row> out;
  for (const Listed& l : listed(materials))
    out.push_back(rowOf(l.pass, static_cast<int>(out.size()) + 1, *l.material));
  return out;
}

QList<QByteArray> exportLines(const std::vector<Row>& rows, const QList<int>& widths) {
  QList<QByteArray> lines{line(captions(), widths), QByteArray()};
  for (const Row& row : rows) lines.append(line(row, widths));
  return lines;
}

bool exportTable(Operator& op, const QString& programFolder, const std::vector<Row>& rows,
                 const QList<int>& widths) {
  const QString path = op.saveFile(QStringLiteral("TXT文本 (*.Txt)"), programFolder,
                                   QStringLiteral("VarList1.txt"));
  // A cancelled dialog returns false without any message.
  if (path.isEmpty()) return false;
  const QString error = textfile::writeLines(path, exportLines(rows, widths));
  if (!error.isEmpty()) {
    op.message(error, kErrorCaption);
    return false;
  }
  return true;
}

}  // namespace vartable
