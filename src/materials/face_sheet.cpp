/*
 * Draws a comparison sheet of one text rendered in each of the five faces at each chosen cell
 * size. Each row is built by rendering a temporary text material whose code carries the colour,
 * face and size digits. Each row gets a label naming the face, the cell size and the font family
 * that was actually matched. The rows are then stacked on a dark grey sheet, with the labels in a
 * left column and the images aligned in a column to their right.
 */
#include "materials/face_sheet.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "base/gbk.h"
#include "materials/cell_font.h"
#include "materials/font_faces.h"
#include "materials/material.h"
#include "materials/renderer.h"

namespace {

// Face digits '0'..'4' come from this count; a digit past '4' would fall back to the default face
// rather than add a row.
constexpr int kFaceCount = 5;
constexpr int kGap = 6;  // between rows, and around the sheet
const QColor kSheet(48, 48, 48);  // not black, so that the sign's own black shows its extent
const QColor kLabel(220, 220, 220);
constexpr int kLabelHeight = 14;

struct Row {
  QString label;
  QImage image;
};

// The code is kind '1' followed by the colour, face and size digits. The height is one cell. The
// row's picture is whatever renderMaterial leaves in m.image, so a render that draws nothing gives
// a null image.
QImage rowImage(const QString& text, char colourDigit, char faceDigit, char sizeDigit, int zoom) {
  Tobj m;
  m.code = QByteArray("1") + colourDigit + faceDigit + sizeDigit;
  m.content = gbk::encode(text);
  m.height = cellHeightOfDigit(sizeDigit);
  m.width = kMaxImageDots;
  renderMaterial(m, RenderContext{zoom, 1, QString()});
  return m.image;
}

QString rowLabel(char faceDigit, char sizeDigit) {
  const int cell = cellHeightOfDigit(sizeDigit);
  // QFontInfo reports the family actually matched, so the label shows the fallback font when the
  // named one is not installed.
  const QString family = QFontInfo(cellFont(faceDigit, cell).ideographs.font).family();
  return QStringLiteral("%1 %2*%2  %3").arg(faceNameOfDigit(faceDigit)).arg(cell).arg(family);
}

QFont labelFont() {
  // Labels use the Hei face's ideograph font but undo its unsmoothed, fully hinted settings, so
  // the label text is drawn normally at a fixed pixel size.
  QFont font = fontsOfFace('1', kLabelHeight).ideographs;
  font.setStyleStrategy(QFont::PreferDefault);
  font.setHintingPreference(QFont::PreferDefaultHinting);
  font.setPixelSize(kLabelHeight);
  return font;
}

}  // namespace

QImage drawFaceSheet(const QString& text, char colourDigit, int zoom, const QList<char>& sizeDigits) {
  QList<Row> rows;
  for (char sizeDigit : sizeDigits) {
    for (int face = 0; face < kFaceCount; ++face) {
      const char faceDigit = char('0' + face);
      rows.append(Row{rowLabel(faceDigit, sizeDigit),
                      rowImage(text, colourDigit, faceDigit, sizeDigit, zoom)});
    }
  }
  const QFont font = labelFont();
  const QFontMetrics metrics(font);
  // The height starts with the top margin and each row adds its own height plus a gap. For
  // example, rows 16 and 32 high with a 17-pixel label line give 6 + 23 + 38 = 67.
  int labelWidth = 0, imageWidth = 0, height = kGap;
  for (const Row& row : rows) {
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(row.label));
    imageWidth = std::max(imageWidth, row.image.width());
    height += std::max(row.image.height(), metrics.height()) + kGap;
  }
  // The image column starts after the left gap, the widest label and a double gap.
  const int imageLeft = kGap + labelWidth + 2 * kGap;
  QImage sheet(imageLeft + imageWidth + kGap, height, QImage::Format_RGB32);
  // A failed allocation returns the null sheet as it is.
  if (sheet.isNull()) return sheet;
  sheet.fill(kSheet);
  QPainter painter(&sheet);
  painter.setFont(font);
  painter.setPen(kLabel);
  int y = kGap;
  for (const Row& row : rows) {
    const int rowHeight = std::max(row.image.height(), metrics.height());
    painter.drawText(QRect(kGap, y, labelWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter, row.label);
    // A row whose render gave a null image shows its label only.
    if (!row.image.isNull()) painter.drawImage(imageLeft, y, row.image);
    y += rowHeight + kGap;
  }
  return sheet;
}
