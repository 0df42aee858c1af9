#include "materials/font_faces.h"

#include <QStringList>

namespace {

struct Fonts {
  const char* ideographs;  // the installed font that stands for the face
  const char* latin;       // the font of its Latin letters and digits
};

struct Face {
  const char* name;  // the name the operator picks
  Fonts small;       // cells of up to kLargestSmallCell dots
  Fonts large;       // taller cells
  int stretch;       // width in percent of the usual
  bool oblique;      // slanted, the font having no italic of its own
};

// The Song and the Hei face use hand-tuned bitmap strikes (12 to 16 pixels)
// in the small cells; above them the outline fonts with the most even strokes
// when hinted without smoothing.
constexpr int kLargestSmallCell = 16;

// Index = font digit. No free clerical (隶书) or running-hand (行书) font with
// the simplified characters is packaged: a widened Song with heavy stroke ends
// stands in for 隶书, whose breadth is what tells it apart at sign sizes, and
// the handwritten LXGW WenKai, slanted, for 行书.
const Face kFaces[5] = {
    {"宋体", {"AR PL UMing CN", "DejaVu Serif"}, {"AR PL UMing CN", "DejaVu Serif"}, 100, false},
    {"黑体", {"WenQuanYi Zen Hei Sharp", "WenQuanYi Zen Hei Sharp"}, {"Noto Sans CJK SC", "Noto Sans CJK SC"}, 100, false},
    {"楷体", {"AR PL UKai CN", "LXGW WenKai"}, {"AR PL UKai CN", "LXGW WenKai"}, 100, false},
    {"隶书", {"Noto Serif CJK SC", "Noto Serif CJK SC"}, {"Noto Serif CJK SC", "Noto Serif CJK SC"}, 120, false},
    {"行书", {"LXGW WenKai", "LXGW WenKai"}, {"LXGW WenKai", "LXGW WenKai"}, 100, true},
};
constexpr int kDefaultFace = 1;

// Behind every face, so that characters missing in it still come out.
const char* const kCjkFallback = "WenQuanYi Zen Hei";

int faceIndex(char fontDigit) {
  return fontDigit >= '0' && fontDigit <= '4' ? fontDigit - '0' : kDefaultFace;
}

QFont unsmoothedFont(const char* family, const Face& face) {
  QFont font;
  font.setFamilies({QString::fromLatin1(family), QString::fromLatin1(kCjkFallback)});
  font.setStretch(face.stretch);
  font.setItalic(face.oblique);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace

QString faceNameOfDigit(char fontDigit) {
  return QString::fromUtf8(kFaces[faceIndex(fontDigit)].name);
}

int cellHeightOfDigit(char sizeDigit) {
  static const int heights[8] = {12, 16, 24, 32, 48, 64, 80, 96};
  return sizeDigit >= '0' && sizeDigit <= '7' ? heights[sizeDigit - '0'] : 16;
}

FaceFonts fontsOfFace(char fontDigit, int cellHeight) {
  const Face& face = kFaces[faceIndex(fontDigit)];
  const Fonts& fonts = cellHeight <= kLargestSmallCell ? face.small : face.large;
  return {unsmoothedFont(fonts.ideographs, face), unsmoothedFont(fonts.latin, face)};
}
