#pragma once
// A one-line text set in a character cell: runs of ideographs and runs of
// Latin text, each on its own line of the cell font, and the underlines that
// "&" asks for.
#include <QList>
#include <QString>

#include "materials/cell_font.h"

class QPainter;

struct TextRun {
  QString text;
  bool ideographs = false;  // drawn on the cell font's ideographic line
  int x = 0;
  int width = 0;
};

struct TextUnderline {
  int x = 0;
  int width = 0;
  bool ideographs = false;  // under a character of the ideographic line
};

struct TextLayout {
  QList<TextRun> runs;
  QList<TextUnderline> underlines;
  int width = 0;  // the advance of the whole text
};

// "&" is an accelerator mark: it is not drawn and the next character is
// underlined; "&&" draws one "&"; a "&" at the end is dropped.
TextLayout layOutText(const QString& text, const CellFont& font);

// Draws the layout in the painter's pen colour into rows 0..cellHeight-1
// from x = 0.
void drawTextLayout(QPainter& painter, const TextLayout& layout, const CellFont& font,
                    int cellHeight);
