/*
 * Turns a grid of dot values into an RGB32 picture of a sign, with each dot drawn as a z x z cell
 * whose lit shape for the zoom comes from kLitCells. dotColour gives the red, green and yellow
 * colours and black for any other value. drawDotGrid fills the image with the off colour and then
 * paints the '1' pixels of each cell, one image row at a time. Zooms outside 1..5 are clamped.
 */
#include "materials/dot_cells.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "materials/image_bound.h"

namespace {

// Shapes of a lit cell for zoom 1..5, rows top to bottom; '1' carries the colour.
const char* const kLitCells[5][5] = {
    {"1"},
    {"11", "10"},
    {"111", "111", "010"},
    {"1111", "1111", "1111", "0110"},
    {"01110", "11111", "11111", "01110", "00100"},
};

int clampZoom(int zoom) { return std::clamp(zoom, 1, 5); }

}  // namespace

QRgb dotColour(int dot) {
  switch (dot) {
    case dotRed: return qRgb(255, 0, 0);
    case dotGreen: return qRgb(0, 255, 0);
    case dotYellow: return qRgb(224, 192, 0);
    default: return qRgb(0, 0, 0);
  }
}

bool isLitCellPixel(int zoom, int cx, int cy) {
  const int z = clampZoom(zoom);
  // Pixels outside the z x z cell are never lit.
  if (cx < 0 || cy < 0 || cx >= z || cy >= z) return false;
  return kLitCells[z - 1][cy][cx] == '1';
}

// Negative sizes give an empty grid with no dots.
DotGrid::DotGrid(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      dots(static_cast<size_t>(width) * static_cast<size_t>(height), dotOff) {}

QImage drawDotGrid(const DotGrid& grid, int zoom) {
  const int z = clampZoom(zoom);
  if (grid.width <= 0 || grid.height <= 0) return QImage();
  // Within the image bound: every column that fits, then as many rows as fit.
  const int width = static_cast<int>(std::min<qint64>(grid.width, kMaxImageSide / z));
  const int height = static_cast<int>(std::min<qint64>(
      {grid.height, kMaxImageSide / z, kMaxImagePixels / (qint64(width) * z * z)}));
  QImage image(width * z, height * z, QImage::Format_RGB32);
  if (image.isNull()) return QImage();
  image.fill(dotColour(dotOff));

  const std::array<QRgb, 4> colours{dotColour(0), dotColour(1), dotColour(2), dotColour(3)};
  for (int y = 0; y < height; ++y) {
    for (int cy = 0; cy < z; ++cy) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y * z + cy));
      const char* cellRow = kLitCells[z - 1][cy];
      for (int x = 0; x < width; ++x) {
        const int dot = grid.at(x, y);
        // Off dots and values above yellow leave the off colour in place.
        if (dot == dotOff || dot > dotYellow) continue;
        QRgb* cell = line + x * z;
        for (int cx = 0; cx < z; ++cx) {
          if (cellRow[cx] == '1') cell[cx] = colours[dot];
        }
      }
    }
  }
  return image;
}
