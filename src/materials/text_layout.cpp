#include "materials/text_layout.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Full-width characters: CJK, kana, hangul, the full-width forms and the
// general punctuation and symbols from U+2000 on (quotes, "…", "℃", "①",
// box drawing), which GBK fonts draw in the ideographic em box.
bool onIdeographicLine(char32_t c) {
  if (c < 0x2000) return false;
  const bool halfWidthForm = (c >= 0xFF61 && c <= 0xFFDC) || (c >= 0xFFE8 && c <= 0xFFEE);
  return !halfWidthForm;
}

const TextLine& lineOf(const CellFont& font, bool ideographs) {
  return ideographs ? font.ideographs : font.latin;
}

}  // namespace

TextLayout layOutText(const QString& text, const CellFont& font) {
  const QFontMetrics ideographMetrics(font.ideographs.font);
  const QFontMetrics latinMetrics(font.latin.font);
  auto metricsOf = [&](bool ideographs) -> const QFontMetrics& {
    return ideographs ? ideographMetrics : latinMetrics;
  };
  auto closeRun = [&](TextLayout& layout) {
    if (layout.runs.isEmpty()) return;
    TextRun& run = layout.runs.last();
    run.width = metricsOf(run.ideographs).horizontalAdvance(run.text);
    layout.width = run.x + run.width;
  };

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
    const QString character = c == u'&' ? QStringLiteral("&") : text.mid(start, i - start);

    const bool ideographs = onIdeographicLine(c);
    if (layout.runs.isEmpty() || layout.runs.last().ideographs != ideographs) {
      closeRun(layout);
      layout.runs.append(TextRun{QString(), ideographs, layout.width, 0});
    }
    TextRun& run = layout.runs.last();
    if (underlineNext) {
      const QFontMetrics& metrics = metricsOf(ideographs);
      layout.underlines.append(TextUnderline{run.x + metrics.horizontalAdvance(run.text),
                                             metrics.horizontalAdvance(character), ideographs});
      underlineNext = false;
    }
    run.text += character;
  }
  closeRun(layout);
  return layout;
}

void drawTextLayout(QPainter& painter, const TextLayout& layout, const CellFont& font,
                    int cellHeight) {
  for (const TextRun& run : layout.runs) {
    const TextLine& line = lineOf(font, run.ideographs);
    painter.setFont(line.font);
    painter.drawText(run.x, line.baseline, run.text);
  }
  for (const TextUnderline& underline : layout.underlines) {
    const TextLine& line = lineOf(font, underline.ideographs);
    const QFontMetrics metrics(line.font);
    const int thickness = std::clamp(metrics.lineWidth(), 1, cellHeight);
    // Inside the cell even where the font would put it below the last row.
    const int y = std::min(line.baseline + std::max(metrics.underlinePos(), 1), cellHeight - thickness);
    painter.fillRect(underline.x, y, underline.width, thickness, painter.pen().color());
  }
}
