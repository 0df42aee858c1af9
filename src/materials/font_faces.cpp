#include "materials/font_faces.h"

#include <QFontMetrics>
#include <QHash>
#include <QStringList>

namespace {

struct Face {
  const char* name;    // the name the operator picks
  const char* family;  // the installed font that stands for it
};

// Index = font digit.
const Face kFaces[5] = {
    {"宋体", "AR PL SungtiL GB"},
    {"黑体", "WenQuanYi Zen Hei"},
    {"楷体", "AR PL KaitiM GB"},
    {"隶书", "LXGW WenKai"},
    {"行书", "AR PL UKai CN"},
};
constexpr int kDefaultFace = 1;

// Behind every face, so that characters missing in it still come out.
const char* const kCjkFallbacks[] = {"WenQuanYi Zen Hei", "AR PL SungtiL GB"};

int faceIndex(char fontDigit) {
  return fontDigit >= '0' && fontDigit <= '4' ? fontDigit - '0' : kDefaultFace;
}

QFont fontOfFace(int face, int pixelSize) {
  QStringList families{QString::fromLatin1(kFaces[face].family)};
  for (const char* fallback : kCjkFallbacks) {
    if (families.first() != QLatin1String(fallback)) families << QString::fromLatin1(fallback);
  }
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

int cellOf(const QFont& font) {
  const QFontMetrics metrics(font);
  return metrics.ascent() + metrics.descent();
}

}  // namespace

QString faceNameOfDigit(char fontDigit) {
  return QString::fromUtf8(kFaces[faceIndex(fontDigit)].name);
}

int cellHeightOfDigit(char sizeDigit) {
  static const int heights[8] = {12, 16, 24, 32, 48, 64, 80, 96};
  return sizeDigit >= '0' && sizeDigit <= '7' ? heights[sizeDigit - '0'] : 16;
}

QFont cellFont(char fontDigit, int cellHeight) {
  const int face = faceIndex(fontDigit);
  static QHash<quint64, QFont> cache;
  const quint64 key = (quint64(face) << 32) | quint32(cellHeight);
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;

  // The cell grows with the pixel size, not always by one per step: take the
  // largest pixel size whose cell still fits.
  int best = 1;
  for (int pixelSize = 1; pixelSize <= cellHeight * 2; ++pixelSize) {
    if (cellOf(fontOfFace(face, pixelSize)) <= cellHeight) best = pixelSize;
  }
  const QFont font = fontOfFace(face, best);
  cache.insert(key, font);
  return font;
}
