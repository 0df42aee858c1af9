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

// A font of the face whose ascent plus descent is the cell height, or the
// largest below it. Unsmoothed, with a CJK fallback behind the face.
// Results are kept per face and height.
QFont cellFont(char fontDigit, int cellHeight);
