#pragma once
// Sign pixels ("dots") and how each one is drawn as a z x z dot cell.
#include <QImage>

#include <cstdint>
#include <vector>

// The four states of a sign pixel; the value is the dot index.
enum Dot : std::uint8_t { dotOff = 0, dotRed = 1, dotGreen = 2, dotYellow = 3 };

// RGB of a dot index at zoom 1; anything outside 0..3 gives off.
QRgb dotColour(int dot);

// Whether the pixel (cx, cy) of a lit z x z cell carries the dot's colour.
// Zooms outside 1..5 are treated as the nearest of them.
bool isLitCellPixel(int zoom, int cx, int cy);

// A width x height grid of dot indices, all off to begin with.
struct DotGrid {
  DotGrid(int width, int height);

  int width = 0, height = 0;
  std::vector<std::uint8_t> dots;  // row by row

  void set(int x, int y, Dot dot) { dots[static_cast<size_t>(y) * width + x] = dot; }
  Dot at(int x, int y) const { return static_cast<Dot>(dots[static_cast<size_t>(y) * width + x]); }
};

// The image of a grid at zoom z: (width x z) by (height x z), each dot a cell.
// An empty grid gives a null image. A grid too large for the image bound
// (image_bound.h) is cut: the columns that fit, then the rows that fit.
QImage drawDotGrid(const DotGrid& grid, int zoom);
