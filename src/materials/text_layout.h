#pragma once
// A one-line text set in a character cell the way the sign's fonts set it:
// every full-width character (ideographs, full-width signs) in a box as wide
// as the cell is high, every other character in a box half as wide, so a
// GBK text is as wide as half a cell per byte. Each character sits on its
// line of the cell font, centred in its box and narrowed where it is wider.
#include <QList>
#include <QString>

#include "materials/cell_font.h"

class QPainter;

struct TextBox {
  QString character;        // one character (two UTF-16 units beyond the basic plane)
  bool ideographs = false;  // full-width: drawn on the cell font's ideographic line
  bool underlined = false;  // marked by "&"
  int x = 0;
  int width = 0;
};

struct TextLayout {
  QList<TextBox> boxes;
  int width = 0;  // the advance of the whole text: the sum of the boxes
};

// "&" is an accelerator mark: it is not drawn and the next character is
// underlined; "&&" draws one "&"; a "&" at the end is dropped.
TextLayout layOutText(const QString& text, int cellHeight);

// Draws the layout in the painter's pen colour into rows 0..cellHeight-1
// from x = 0, leaving out boxes that start beyond the painter's device.
void drawTextLayout(QPainter& painter, const TextLayout& layout, const CellFont& font,
                    int cellHeight);

// Draws one box of a layout: its character clipped to the box, and its
// underline. What it lights lies inside the box and depends on nothing else.
void drawTextBox(QPainter& painter, const TextBox& box, const CellFont& font, int cellHeight);
