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
  QFont::Weight weight;
};

// The Song and the Hei face use hand-tuned bitmap strikes (12 to 16 pixels)
// in the small cells; above them the outline fonts with the most even strokes
// when hinted without smoothing.
constexpr int kLargestSmallCell = 16;

// Index = font digit. No free clerical (隶书) or running-hand (行书) font with
// the simplified characters is packaged: the heavy Noto Serif, whose thick
// strokes and flared ends come nearest to the clerical brush, stands in for
// 隶书, and the handwritten LXGW WenKai in its bold cut, the nearest to a
// quickly brushed hand, for 行书. Characters keep the widths of the sign's
// fonts (see text_layout.h), so no face may be widened or slanted.
const Face kFaces[5] = {
    {"宋体", {"AR PL UMing CN", "DejaVu Serif"}, {"AR PL UMing CN", "DejaVu Serif"}, QFont::Normal},
    {"黑体", {"WenQuanYi Zen Hei Sharp", "WenQuanYi Zen Hei Sharp"}, {"Noto Sans CJK SC", "Noto Sans CJK SC"},
     QFont::Normal},
    {"楷体", {"AR PL UKai CN", "LXGW WenKai"}, {"AR PL UKai CN", "LXGW WenKai"}, QFont::Normal},
    {"隶书", {"Noto Serif CJK SC", "Noto Serif CJK SC"}, {"Noto Serif CJK SC", "Noto Serif CJK SC"}, QFont::Normal},
    {"行书", {"LXGW WenKai", "LXGW WenKai"}, {"LXGW WenKai", "LXGW WenKai"}, QFont::Bold},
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
  font.setWeight(face.weight);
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
