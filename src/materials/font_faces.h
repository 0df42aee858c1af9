#pragma once
// The five font faces and the character cell heights of text materials.
#include <QFont>
#include <QString>

// Face name chosen by a font digit: "宋体", "黑体", "楷体", "隶书", "行书" for
// '0'..'4'; any other digit gives "黑体".
QString faceNameOfDigit(char fontDigit);

// Character cell height in pixels of a size digit: 12, 16, 24, 32, 48, 64, 80, 96
// for '0'..'7'; any other digit gives 16.
int cellHeightOfDigit(char sizeDigit);

// The installed fonts that stand for a face in a cell of the given height.
// Ideographs and Latin text may come from different fonts: the Arphic fonts'
// own Latin letters lose their descenders at the small sizes. Unsmoothed and
// fully hinted, with a CJK fallback behind each, at no particular size yet.
struct FaceFonts {
  QFont ideographs;  // CJK characters and the full-width signs
  QFont latin;       // Latin letters, digits, blanks and the narrow signs
};
FaceFonts fontsOfFace(char fontDigit, int cellHeight);
