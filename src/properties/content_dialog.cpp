/*
 * Moves a material's property code and content text into the dialog's per-tab fields and back
 * again. fill takes the tab from the first code digit, pads the code with zeros for the
 * fixed-position reads, and decodes each tab's fields, clamping list choices with listIndex.
 * confirm keeps the first four code characters and rebuilds the rest from the fields as hex words,
 * packed digits and, for labels, 16-byte option entries. It returns the grid row that shows the
 * new content. The option helpers read entries that follow a 10-byte header.
 */
#include "properties/content_dialog.h"

#include <algorithm>

#include "base/code_fields.h"
#include "base/gbk.h"
#include "properties/content_codes.h"
#include "properties/content_lists.h"

namespace content {

namespace {

constexpr int kLabelHeader = 10;  // kind, colour, font, size, address, count byte
constexpr int kEntrySize = 16;    // 15 bytes of label text and one colour byte
constexpr int kLabelBytes = 15;
constexpr int kMaxCharacterAddress = 510;
// Applied in confirm: an address above 510 becomes 510, and both a byte count and the display text
// are limited to 48 bytes.
constexpr int kMaxCharacterBytes = 48;

// Grid rows that show the content text (see the property grid).
constexpr int kContentRow = 9;
// Table and border confirmations report this row instead of the content row.
constexpr int kSizeRow = 8;

// A code digit as a number: its character code minus that of "0".
int digitAt(const QByteArray& code, int position) {
  // Positions are 1-based; past the end the result is minus the code of "0", which lies outside
  // every tab range.
  return position <= code.size() ? code[position - 1] - '0' : -'0';
}

QList<QByteArray> splitValues(const QByteArray& text) {
  // An empty text gives no values, where split would give one empty value.
  if (text.isEmpty()) return {};
  return text.split(',');
}

// Column lists end in ";" + rows, and row lists follow "<columns>;". An empty
// side gets the material's own extent so the other list keeps its meaning.
QByteArray tableContent(const ContentFields& fields, const Tobj& material) {
  QByteArray columns = columnList(fields.table.columns);
  QByteArray rows = rowList(fields.table.rows);
  if (columns.isEmpty() && rows.isEmpty()) return {};
  // Columns "8,16" with no rows store "8,16;" followed by the material's height.
  if (rows.isEmpty()) rows = QByteArray::number(material.height);
  if (columns.isEmpty()) columns = QByteArray::number(material.width);
  return columns + ';' + rows;
}

QByteArray labelEntries(const ContentFields& fields, int countIndex) {
  QByteArray entries;
  const int count = optionCount(countIndex);
  for (int i = 0; i < count; ++i) {
    // Options past the shown table are written as blank entries, so the code holds count entries.
    OptionRow row = i < fields.label.options.size() ? fields.label.options[i] : OptionRow{};
    // Blanks stand in for a double-byte character that does not fit.
    entries += gbk::cut(row.label, kLabelBytes).leftJustified(kLabelBytes, ' ');
    entries += gbk::cut(row.colour, 1).leftJustified(1, ' ');
  }
  return entries;
}

}  // namespace

QByteArray columnList(const QByteArray& text) {
  QList<QByteArray> values = splitValues(text);
  for (QByteArray& value : values) {
    bool ok = false;
    int width = value.toInt(&ok, 10);
    // A width that is not a number or is below 8 becomes 8, so "4,x,12" is stored as "8,8,12".
    if (!ok || width < 8) value = "8";
  }
  return values.join(',');
}

QByteArray rowList(const QByteArray& text) { return splitValues(text).join(','); }

QList<OptionRow> optionRows(const QByteArray& code, int countIndex) {
  // The count index is clamped first. A code of 50 bytes stores (50 - 10) / 16 = 2 entries, so a
  // count of 4 leaves rows 3 and 4 blank.
  const int count = optionCount(listIndex(countIndex, optionCounts().size()));
  const int stored = code.size() > kLabelHeader ? (code.size() - kLabelHeader) / kEntrySize : 0;
  QList<OptionRow> rows(count);
  for (int i = 0; i < count && i < stored; ++i) {
    QByteArray entry = code.mid(kLabelHeader + i * kEntrySize, kEntrySize);
    rows[i].label = entry.left(kLabelBytes).trimmed();
    rows[i].colour = entry.mid(kLabelBytes, 1).trimmed();
  }
  return rows;
}

QList<OptionRow> changedOptionCount(const QList<OptionRow>& shown, const QByteArray& code,
                                   int countIndex) {
  QList<OptionRow> rows = optionRows(code, countIndex);
  // Shown rows overwrite the stored ones up to the shorter length, so shrinking drops the tail and
  // growing fills the new rows from the code.
  for (qsizetype i = 0; i < rows.size() && i < shown.size(); ++i) rows[i] = shown[i];
  return rows;
}

int fill(const Tobj& material, ContentFields& fields) {
  const int tab = digitAt(material.code, 1);
  // A first digit of 0 or outside 1..9 returns -1 before any field, the lock included, is touched.
  if (tab < TabText || tab > TabBorder) return -1;

  fields.locked = material.lock == 1;
  const QByteArray code = material.code + "000000000000";
  const QByteArray& content = material.content;

  switch (tab) {
    case TabText:
      fields.text = content;
      break;
    case TabTable: {
      // Without ";" the whole content is taken as rows and the columns stay empty.
      const qsizetype split = content.indexOf(';');
      fields.table.columns = split < 0 ? QByteArray() : content.left(split);
      fields.table.rows = split < 0 ? content : content.mid(split + 1);
      break;
    }
    case TabPicture:
      fields.pictureFile = content;
      break;
    case TabTime:
      fields.time.type = listIndex(codefield::zeroFilled(code, 5, 8), timeTypes().size());
      fields.time.format = listIndex(codefield::zeroFilled(code, 9, 12), timeFormats().size());
      break;
    case TabCharacter: {
      const int lengthWord = codefield::zeroFilled(code, 9, 12);
      fields.character.display = content;
      fields.character.address = QByteArray::number(codefield::zeroFilled(code, 5, 8));
      // The low byte is the byte count and the high byte the soft element: a word of 0x0230 gives
      // 48 bytes and element 2.
      fields.character.byteCount = QByteArray::number(lengthWord & 0xFF);
      fields.character.softElement = listIndex(lengthWord >> 8, registerSoftElements().size());
      break;
    }
    case TabNumeric: {
      // One digit packs the number type in bits 0-1, the alignment in bit 2 and the decimals from
      // bit 3, so 13 gives 1, 1 and 1.
      const int format = digitAt(code, 5);
      fields.numeric.display = content;
      fields.numeric.numberType = listIndex(format & 3, numberTypes().size());
      fields.numeric.alignment = listIndex((format >> 2) & 1, alignments().size());
      fields.numeric.decimals = listIndex(format >> 3, decimalPlaces().size());
      fields.numeric.address = QByteArray::number(codefield::zeroFilled(code, 6, 9));
      fields.numeric.softElement =
          listIndex(codefield::zeroFilled(code, 10, 13) >> 8, registerSoftElements().size());
      break;
    }
    case TabLabel: {
      // The soft element is in the high nibble and the count index in the low one, the layout
      // confirm writes with hex2.
      const int word = codefield::zeroFilled(code, 9, 10);
      fields.label.display = content;
      fields.label.address = QByteArray::number(codefield::zeroFilled(code, 5, 8));
      fields.label.softElement = listIndex(word / 16, labelSoftElements().size());
      fields.label.countIndex = listIndex(word % 16, optionCounts().size());
      // Read from the unpadded code, because the twelve padding zeros could add a phantom entry to
      // the count.
      fields.label.options = optionRows(material.code, fields.label.countIndex);
      break;
    }
    case TabBorder: {
      int shape = digitAt(code, 5);
      // Values above 7 do not fit side + 4 * style and are read as 0.
      if (shape > 7) shape = 0;
      fields.border.side = listIndex(shape & 3, borderSides().size());
      fields.border.style = listIndex(shape / 4, borderStyles().size());
      fields.border.address = QByteArray::number(codefield::zeroFilled(code, 6, 9));
      break;
    }
    default:  // the empty tab of kind 5
      break;
  }
  return tab;
}

ContentShown confirm(Tobj& material, const ContentFields& fields, int tab) {
  material.lock = fields.locked ? 1 : 0;
  QByteArray code = material.code;
  // Padding a short code gives head four characters.
  if (code.size() < 4) code += "0000";
  const QByteArray head = code.left(4);

  switch (tab) {
    case TabText:
      material.content = fields.text;
      return {kContentRow, material.content};
    case TabTable:
      material.content = tableContent(fields, material);
      return {kSizeRow, material.content};
    case TabPicture:
      material.content = fields.pictureFile;
      return {material.rowCount, material.content};
    case TabTime: {
      const int type = listIndex(fields.time.type, timeTypes().size());
      const int format = listIndex(fields.time.format, timeFormats().size());
      material.content = timeSample(type, format);
      // Type 2 with format 3 writes head + "0002" + "0003".
      material.code = head + hex4(type) + hex4(format);
      return {kContentRow, material.content};
    }
    case TabCharacter: {
      const int address = std::min(fieldNumber(fields.character.address), kMaxCharacterAddress);
      const int bytes = std::min(fieldNumber(fields.character.byteCount), kMaxCharacterBytes);
      const int soft = listIndex(fields.character.softElement, registerSoftElements().size());
      material.content = gbk::cut(fields.character.display, kMaxCharacterBytes);
      // Address 600 is capped to 510, written "01FE"; 20 bytes with soft element 1 give hex4(276)
      // = "0114".
      material.code = head + hex4(address) + hex4(soft * 256 + bytes);
      return {kContentRow, material.content};
    }
    case TabNumeric: {
      const int type = listIndex(fields.numeric.numberType, numberTypes().size());
      const int alignment = listIndex(fields.numeric.alignment, alignments().size());
      const int decimals = listIndex(fields.numeric.decimals, decimalPlaces().size());
      const int soft = listIndex(fields.numeric.softElement, registerSoftElements().size());
      material.content = fields.numeric.display;
      // The packed digit can go past '9': type 1, alignment 1, decimals 1 gives '0' + 13, which
      // fill reads back by subtracting '0'.
      material.code = head + char('0' + type + 4 * alignment + 8 * decimals) +
                      hex4(fieldNumber(fields.numeric.address)) + hex4(soft * 256);
      return {kContentRow, material.content};
    }
    case TabLabel: {
      const int countIndex = listIndex(fields.label.countIndex, optionCounts().size());
      const int soft = listIndex(fields.label.softElement, labelSoftElements().size());
      material.content = fields.label.display;
      material.code = head + hex4(fieldNumber(fields.label.address)) +
                      hex2(soft * 16 + countIndex) + labelEntries(fields, countIndex);
      return {kContentRow, material.content};
    }
    case TabBorder: {
      const int side = listIndex(fields.border.side, borderSides().size());
      const int style = listIndex(fields.border.style, borderStyles().size());
      // A border keeps no content text of its own; rendering writes "width;height" into it.
      material.content.clear();
      material.code = head + char('0' + side + 4 * style) + hex4(fieldNumber(fields.border.address));
      return {kSizeRow, material.content};
    }
    default:
      // Tabs 0 and 5 and unknown tabs change only the lock and report no row.
      return {0, material.content};
  }
}

}  // namespace content
