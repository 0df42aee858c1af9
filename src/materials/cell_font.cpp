#include "materials/cell_font.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>

#include <algorithm>

#include "materials/font_faces.h"

namespace {

// Ideographs that reach the top and the bottom of the em box in most fonts,
// after a full-square character and a full-width blank: a "character of n
// dots" is measured on that first one.
const QString kIdeographSample = QStringLiteral("国　中永鑫书迎十");
// Latin letters and digits with the tallest ascenders and the deepest descenders.
const QString kLatinSample = QStringLiteral("AMWbdfhkl0123456789gjpqy_|()[]{}");

// Sizes tried on either side of the estimated one.
constexpr int kSizesAround = 1;

// The rows a text lights, relative to its baseline.
struct Ink {
  int top = 0;
  int bottom = -1;
  int height() const { return bottom - top + 1; }
  bool empty() const { return bottom < top; }
};

struct SampleInk {
  Ink all;    // the whole sample
  Ink first;  // its first character
};

// Measured on the dots themselves: hinting and bitmap strikes decide them, and
// the metrics a font declares need not match its glyphs.
SampleInk inkOf(const QFont& font, const QString& sample) {
  const QFontMetrics metrics(font);
  const int margin = std::max(font.pixelSize(), 1);
  const int baseline = metrics.ascent() + margin;
  QImage scratch(metrics.horizontalAdvance(sample) + 2 * margin,
                 baseline + metrics.descent() + margin, QImage::Format_RGB32);
  scratch.fill(Qt::white);
  {
    QPainter painter(&scratch);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(margin, baseline, sample);
  }
  const int firstEnd = margin + metrics.horizontalAdvance(sample.left(1));
  auto lit = [](const QRgb* from, const QRgb* to) {
    return std::any_of(from, to, [](QRgb pixel) { return (pixel & 0x00FFFFFFu) != 0x00FFFFFFu; });
  };
  auto extend = [](Ink& ink, int row) {
    if (ink.empty()) ink.top = row;
    ink.bottom = row;
  };
  SampleInk ink;
  for (int y = 0; y < scratch.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    if (lit(line, line + scratch.width())) extend(ink.all, y - baseline);
    if (lit(line, line + firstEnd)) extend(ink.first, y - baseline);
  }
  return ink;
}

// The font at pixelSize, or smaller until the sample's ink fits in the cell.
QFont shrunkToFit(QFont font, int pixelSize, int cellHeight, const QString& sample, Ink* ink) {
  font.setPixelSize(pixelSize);
  *ink = inkOf(font, sample).all;
  while (ink->height() > cellHeight && pixelSize > 1) {
    // Ink grows about in proportion to the size; hinting may leave it a dot over.
    pixelSize = std::max(1, std::min(pixelSize - 1, pixelSize * cellHeight / ink->height()));
    font.setPixelSize(pixelSize);
    *ink = inkOf(font, sample).all;
  }
  return font;
}

TextLine fitIdeographs(QFont font, int cellHeight) {
  font.setPixelSize(cellHeight);
  const SampleInk atCell = inkOf(font, kIdeographSample);
  const Ink& square = atCell.first;
  const Ink& all = atCell.all;
  if (square.empty() || all.empty()) return {font, QFontMetrics(font).ascent()};
  // As large as the ideographs fit the cell, but no larger than puts the
  // full-square character one dot short of it: the gap between lines that dot
  // fonts leave. Where the em already does that (the bitmap strikes), the size
  // stays the cell height.
  const int estimate = std::min(cellHeight * cellHeight / all.height(),
                                qRound(double(cellHeight) * (cellHeight - 1) / square.height()));
  // Hinting does not scale the ink evenly, so the sizes next to the estimate
  // are tried too; the fullest square wins, at the smallest size that gives it.
  int bestSquare = 0;
  Ink bestInk;
  QFont best;
  for (int size = std::max(1, estimate - kSizesAround); size <= estimate + kSizesAround; ++size) {
    font.setPixelSize(size);
    const SampleInk sampled = inkOf(font, kIdeographSample);
    const Ink& sizeInk = sampled.all;
    const int sizeSquare = sampled.first.height();
    if (sizeInk.height() > cellHeight || sizeSquare > cellHeight - 1 || sizeSquare <= bestSquare) {
      continue;
    }
    bestSquare = sizeSquare;
    bestInk = sizeInk;
    best = font;
  }
  if (bestSquare == 0) {
    // None of them fits: go on down from below them.
    best = shrunkToFit(font, std::max(1, estimate - kSizesAround - 1), cellHeight, kIdeographSample,
                       &bestInk);
  }
  return {best, -bestInk.top + (cellHeight - bestInk.height()) / 2};
}

TextLine fitLatin(QFont font, int pixelSize, int cellHeight, int ideographBaseline) {
  Ink ink;
  font = shrunkToFit(font, pixelSize, cellHeight, kLatinSample, &ink);
  if (ink.empty()) return {font, ideographBaseline};
  const int descendersOnLastRow = cellHeight - 1 - ink.bottom;
  return {font, std::max(std::min(ideographBaseline, descendersOnLastRow), -ink.top)};
}

}  // namespace

CellFont cellFont(char fontDigit, int cellHeight) {
  cellHeight = std::max(cellHeight, 1);
  // Downloads to many cards render on threads of their own.
  static QMutex mutex;
  static QHash<QPair<QString, int>, CellFont> cache;
  const QMutexLocker lock(&mutex);
  const QPair<QString, int> key{faceNameOfDigit(fontDigit), cellHeight};
  const auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;

  const FaceFonts faces = fontsOfFace(fontDigit, cellHeight);
  CellFont fitted;
  fitted.ideographs = fitIdeographs(faces.ideographs, cellHeight);
  // Latin letters in proportion to the ideographs, unless they need less.
  fitted.latin = fitLatin(faces.latin, fitted.ideographs.font.pixelSize(), cellHeight,
                          fitted.ideographs.baseline);
  cache.insert(key, fitted);
  return fitted;
}
