#pragma once
// Painting the canvas panel: black, the visible materials back to front (each
// its image inside its border strips), then the handles of the selection.
#include <QPoint>

class Canvas;
class QPainter;

// Paints the panel with its top-left corner at origin.
void paintCanvasPanel(QPainter& p, const Canvas& canvas, QPoint origin);
