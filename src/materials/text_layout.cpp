#include "materials/text_layout.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

// Full-width characters: CJK, kana, hangul, the full-width forms and the
// general punctuation and symbols from U+2000 on (quotes, "…", "℃", "①",
// box drawing), which GBK fonts draw in the ideographic em box.
bool isFullWidth(char32_t c) {
  if (c < 0x2000) return false;
  const bool halfWidthForm = (c >= 0xFF61 && c <= 0xFFDC) || (c >= 0xFFE8 && c <= 0xFFEE);
  return !halfWidthForm;
}

const TextLine& lineOf(const CellFont& font, bool ideographs) {
  return ideographs ? font.ideographs : font.latin;
}

}  // namespace

TextLayout layOutText(const QString& text, int cellHeight) {
  const int fullWidth = std::max(cellHeight, 1);
  const int halfWidth = std::max(cellHeight / 2, 1);
  TextLayout layout;
  bool underlineNext = false;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype start = i;
    char32_t c = text[i++].unicode();
    if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(char16_t(c), text[i++].unicode());
    }
    if (c == u'&') {
      if (i >= text.size()) break;
      if (text[i] != u'&') {
        underlineNext = true;
        continue;
      }
      ++i;  // "&&": one "&", drawn
    }
    TextBox box;
    box.character = c == u'&' ? QStringLiteral("&") : text.mid(start, i - start);
    box.ideographs = isFullWidth(c);
    box.underlined = underlineNext;
    box.x = layout.width;
    box.width = box.ideographs ? fullWidth : halfWidth;
    layout.width += box.width;
    layout.boxes.append(box);
    underlineNext = false;
  }
  return layout;
}

void drawTextLayout(QPainter& painter, const TextLayout& layout, const CellFont& font,
                    int cellHeight) {
  const int deviceWidth = painter.device() ? painter.device()->width() : layout.width;
  for (const TextBox& box : layout.boxes) {
    if (box.x >= deviceWidth) break;
    drawTextBox(painter, box, font, cellHeight);
  }
}

void drawTextBox(QPainter& painter, const TextBox& box, const CellFont& font, int cellHeight) {
  const TextLine& line = lineOf(font, box.ideographs);
  QFont glyphFont = line.font;
  QRect ink = QFontMetrics(glyphFont).boundingRect(box.character);
  if (ink.width() > box.width) {
    // Narrowed to its box, as the sign's half-width Latin glyphs are.
    const int stretch = glyphFont.stretch() > 0 ? glyphFont.stretch() : 100;
    glyphFont.setStretch(std::max(1, stretch * box.width / ink.width()));
    ink = QFontMetrics(glyphFont).boundingRect(box.character);
  }
  painter.setFont(glyphFont);
  // The measured ink may miss the hinted dots by one; the box is binding.
  painter.setClipRect(box.x, 0, box.width, cellHeight);
  painter.drawText(box.x + (box.width - ink.width()) / 2 - ink.left(), line.baseline, box.character);
  painter.setClipping(false);

  if (!box.underlined) return;
  const QFontMetrics metrics(line.font);
  const int thickness = std::clamp(metrics.lineWidth(), 1, cellHeight);
  // Inside the cell even where the font would put it below the last row.
  const int y = std::min(line.baseline + std::max(metrics.underlinePos(), 1), cellHeight - thickness);
  painter.fillRect(box.x, y, box.width, thickness, painter.pen().color());
}
