#pragma once
// A face fitted to a character cell: the size digit "16*16" means a Chinese
// character of 16 dots, so the font is sized by its ideographs, not by its
// line height (free CJK fonts have a line height well above their em).
#include <QFont>

// One font at its pixel size and the row of its baseline in the cell.
struct TextLine {
  QFont font;
  int baseline = 0;
};

// Ideographs sit on their own line so that a full-square character such as 国
// spans the cell; Latin text shares that baseline unless its descenders would
// leave the cell, and then sits just high enough, as on a sign whose
// half-width Latin glyphs are drawn in the same cell. Both lines keep all
// their ink inside rows 0..cellHeight-1.
struct CellFont {
  TextLine ideographs;
  TextLine latin;
};

// The fitted face of a font digit (see fontsOfFace) for a cell height in
// pixels. Worked out from a few measurements of the font at the sizes it
// lands on, once per face and height.
CellFont cellFont(char fontDigit, int cellHeight);
