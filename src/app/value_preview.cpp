/*
 * Draws a page for a table of register values. shownMaterial copies a material and sets its text
 * or colour by kind, and previewPage places and renders those copies and then composes the page.
 * numberFormatOf decodes code position 5 for both shownNumber and widestNumbers. withPageRegisters
 * lists the registers that a page's variables read.
 */
#include "app/value_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/register_csv.h"
#include "base/code_fields.h"
#include "materials/font_faces.h"
#include "materials/page_image.h"
#include "properties/content_codes.h"
#include "properties/content_dialog.h"

namespace {

constexpr int kFloatDigits = 7;

// Type 0 is read as a float and types 1 and 2 as integers. Type 3, or an integer type with no
// value, leaves the text empty.
QByteArray shownNumber(const Tobj& m, const RegisterBinding& b, const RegisterValues& values) {
  const NumberFormat f = numberFormatOf(m);
  QByteArray text;
  if (f.type == 0) {
    text = floatText(values.floatValue(b), f.decimals);
  } else if (const auto v = values.integerValue(b, f.type)) {
    text = integerText(*v, f.decimals);
  }
  const int columns = fieldCharacters(m);
  // Right alignment pads to the field's width only: 6 columns and "12.34" give " 12.34". A longer
  // text is not cut.
  if (f.right && columns > text.size()) text.prepend(QByteArray(columns - text.size(), ' '));
  return text;
}

// The option the value chooses, in its text and colour; empty text when the
// value has no option.
void showOption(Tobj& copy, const RegisterBinding& b, const RegisterValues& values) {
  const QList<OptionRow> options = labelOptions(copy);
  const int chosen = values.optionNumber(b);
  copy.content.clear();
  // An option number past the last option, or an option with an empty label, leaves the content
  // empty and the colour unchanged.
  if (chosen >= options.size() || options[chosen].label.isEmpty()) return;
  const OptionRow& option = options[chosen];
  copy.content = option.label;
  // The colour is taken from the first character as a digit, and an empty colour counts as 0. When
  // colourDigitOfValue gives nothing, the code keeps its colour.
  const int colour = option.colour.isEmpty() ? 0 : option.colour[0] - '0';
  if (const auto digit = colourDigitOfValue(colour)) copy.code[1] = *digit;
}

}  // namespace

NumberFormat numberFormatOf(const Tobj& m) {
  const int format = m.codeAt(5) - '0';
  // Bits 0–1 give the type, bit 2 the right alignment and bits 3–4 the decimals. For example, 'D'
  // gives 20 (binary 10100): type 0, right-aligned, 2 decimals.
  return NumberFormat{format & 3, ((format >> 2) & 1) == 1, (format >> 3) & 3};
}

QByteArray integerText(qint64 value, int decimals) {
  QByteArray digits = QByteArray::number(std::llabs(value));
  if (decimals > 0) {
    // Padding to decimals + 1 digits keeps one digit before the point. For example, 7 with 1 place
    // becomes "07" and then "0.7".
    digits = digits.rightJustified(decimals + 1, '0');
    digits.insert(digits.size() - decimals, '.');
  }
  return value < 0 ? '-' + digits : digits;
}

QByteArray floatText(double value, int decimals) {
  QByteArray text = QByteArray::number(value, 'f', decimals);
  // A value that rounds to zero shows no sign.
  if (text.startsWith('-') && text.count('0') + text.count('.') == text.size() - 1) text.remove(0, 1);
  return text;
}

QList<OptionRow> labelOptions(const Tobj& m) {
  // The option count is the field at 9..10 taken mod 16. For example, "1A" is 26, which gives 10
  // options.
  return content::optionRows(m.code, codefield::zeroFilled(m.code, 9, 10) % 16);
}

int fieldCharacters(const Tobj& m) {
  const char size = m.codeAt(4);
  if (size < '0' || size > '7') return 0;
  // For example, a cell height of 16 and a width of 96 hold 12 characters.
  return m.width / (cellHeightOfDigit(size) / 2);
}

std::optional<Tobj> shownMaterial(const Tobj& m, const RegisterValues& values) {
  const auto binding = registerBinding(m);
  // Materials with no register binding, or with a code shorter than 4, come back unchanged. The
  // length check also makes the code[1] writes below safe to reach.
  if (!binding || m.code.size() < 4) return recordCopy(m);
  Tobj copy = recordCopy(m);
  // Kinds other than '6'..'9' keep their record as it is.
  switch (m.kind()) {
    case '6':
      copy.content = values.characterBytes(*binding);
      break;
    case '7':
      copy.content = shownNumber(m, *binding, values);
      break;
    case '8':
      showOption(copy, *binding, values);
      break;
    case '9': {
      const RegisterValues::BorderState state = values.borderState(*binding);
      if (state.hidden()) return std::nullopt;
      if (const auto digit = colourDigitOfValue(state.colour)) copy.code[1] = *digit;
      break;
    }
  }
  return copy;
}

QImage previewPage(const DownloadProject& p, int page, int zoom, const RegisterValues& values) {
  const RenderContext ctx{zoom, p.colourType, p.pictureFolder};
  std::vector<Tobj> shown;
  shown.reserve(p.materials.size());
  for (const Tobj* m : p.materials) {
    // Null entries and other pages are skipped. The copies keep the order of p.materials.
    if (!m || m->page != page) continue;
    auto copy = shownMaterial(*m, values);
    if (!copy) continue;
    // The box is recomputed at the preview zoom before the copy is rendered.
    copy->box = placementBox(copy->x, copy->y, copy->width, copy->height, ctx.zoom);
    renderMaterial(*copy, ctx);
    shown.push_back(std::move(*copy));
  }
  std::vector<const Tobj*> order;
  // Pointers are taken only after the loop, because push_back may move the elements of shown.
  for (const Tobj& m : shown) order.push_back(&m);
  return renderPage(order, page, p.signWidth, p.signHeight, ctx.zoom);
}

std::vector<QByteArray> widestNumbers(const Tobj& m) {
  const NumberFormat f = numberFormatOf(m);
  switch (f.type) {
    case 0:
      // The float case uses seven nines scaled by the decimals. For example, 2 decimals give
      // "-99999.99".
      return {floatText(-(std::pow(10.0, kFloatDigits) - 1) / std::pow(10.0, f.decimals), f.decimals)};
    case 1:
      // For example, the 16-bit minimum with 1 decimal gives "-3276.8".
      return {integerText(std::numeric_limits<qint16>::min(), f.decimals),
              integerText(std::numeric_limits<qint16>::max(), f.decimals)};
    case 2:
      return {integerText(std::numeric_limits<qint32>::min(), f.decimals),
              integerText(std::numeric_limits<qint32>::max(), f.decimals)};
    default:
      return {};
  }
}

std::vector<RegisterEntry> withPageRegisters(std::vector<RegisterEntry> entries,
                                             const DownloadProject& p, int page) {
  // The check runs against the growing list, so a register that several materials read is added
  // once.
  auto named = [&entries](SoftElement element, int address) {
    return std::any_of(entries.begin(), entries.end(), [&](const RegisterEntry& e) {
      return e.element == element && e.address == address;
    });
  };
  for (const Tobj* m : p.materials) {
    if (!m || m->page != page) continue;
    const auto b = registerBinding(*m);
    if (!b || !b->element) continue;
    // Registers run from address for count entries but stop at 0xFFFF. For example, address 0xFFFE
    // with count 4 adds only two entries.
    for (int i = 0; i < b->count && b->address + i <= 0xFFFF; ++i) {
      if (!named(*b->element, b->address + i)) entries.push_back({*b->element, b->address + i, 0});
    }
  }
  return entries;
}
