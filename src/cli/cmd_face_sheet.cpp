// ledsign-cli specimen [--text T] [--colour C] [--zoom Z] [--sizes LIST] -o OUT.png:
// the text in every face at every size (or the listed cell heights), as the
// sign shows it, one labelled row each.
#include <QImage>

#include "cli/command.h"
#include "cli/link_options.h"
#include "cli/png_output.h"
#include "materials/font_faces.h"
#include "materials/face_sheet.h"

namespace {

const char* kUsage =
    "specimen [--text T] [--colour red|green|yellow] [--zoom Z] [--sizes 12,16,...] -o OUT.png";

int usage() {
  cliError(QStringLiteral("usage: ledsign-cli %1").arg(kUsage));
  return 2;
}

// The colour digit of a name or of the digit itself; '\0' when it is neither.
char colourDigitOf(const QString& colour) {
  const QStringList names{"red", "green", "yellow"};
  const qsizetype named = names.indexOf(colour.toLower());
  if (named >= 0) return char('0' + named);
  if (colour.size() == 1 && colour[0] >= u'0' && colour[0] <= u'2') return colour[0].toLatin1();
  return '\0';
}

// Size digits of a list of cell heights such as "12,16,24"; empty when one is not a cell height.
QList<char> sizeDigitsOf(const QString& list) {
  QList<char> digits;
  for (const QString& item : list.split(',')) {
    char found = '\0';
    for (char digit = '0'; digit <= '7'; ++digit) {
      if (QString::number(cellHeightOfDigit(digit)) == item.trimmed()) found = digit;
    }
    if (!found) return {};
    digits.append(found);
  }
  return digits;
}

int runFaceSheet(const QStringList& given) {
  QStringList args = given;
  QString text = QStringLiteral("欢迎光临 Ag 123"), colour = "red", zoomText = "4", sizes, out;
  bool present = false;
  if (!takeOption(args, "--text", &text, &present) || !takeOption(args, "--colour", &colour, &present) ||
      !takeOption(args, "--zoom", &zoomText, &present) || !takeOption(args, "--sizes", &sizes, &present) ||
      !takeOption(args, "-o", &out, &present) || !args.isEmpty() || out.isEmpty()) {
    return usage();
  }
  const char colourDigit = colourDigitOf(colour);
  if (!colourDigit) return cliError("--colour takes red, green or yellow (or 0, 1, 2)"), 2;
  bool ok = false;
  const int zoom = zoomText.toInt(&ok);
  if (!ok || zoom < 1 || zoom > 5) return cliError("--zoom takes a zoom 1..5"), 2;
  QList<char> sizeDigits{'0', '1', '2', '3', '4', '5', '6', '7'};
  if (!sizes.isEmpty()) sizeDigits = sizeDigitsOf(sizes);
  if (sizeDigits.isEmpty()) return cliError("--sizes takes cell heights out of 12,16,24,32,48,64,80,96"), 2;

  const QImage sheet = drawFaceSheet(text, colourDigit, zoom, sizeDigits);
  return writePngFile(sheet, out) ? 0 : 1;
}

const CliCommand reg("specimen", kUsage, runFaceSheet);

}  // namespace
