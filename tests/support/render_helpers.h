#pragma once
// Small helpers shared by the rendering tests.
#include <QImage>

#include <string>
#include <vector>

#include "base/gbk.h"
#include "materials/material.h"
#include "materials/renderer.h"

namespace render_test {

inline Tobj material(const char* code, const QString& content, int width, int height,
                     int zoom = 1) {
  Tobj m;
  m.name = gbk::encode(QStringLiteral("字符1"));
  m.code = code;
  m.content = gbk::encode(content);
  m.width = width;
  m.height = height;
  m.box = placementBox(0, 0, width, height, zoom);
  return m;
}

inline RenderContext context(int zoom, int colourType = 1, const QString& pictures = {}) {
  return RenderContext{zoom, colourType, pictures};
}

// One character per pixel: '.' off, 'R' red, 'G' green, 'Y' yellow, '?' anything else.
inline char dotChar(QRgb pixel) {
  switch (pixel & 0x00FFFFFFu) {
    case 0x000000: return '.';
    case 0xFF0000: return 'R';
    case 0x00FF00: return 'G';
    case 0xE0C000: return 'Y';
    default: return '?';
  }
}

inline std::vector<std::string> dotRows(const QImage& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height(); ++y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) row += dotChar(image.pixel(x, y));
    rows.push_back(row);
  }
  return rows;
}

// Rows of a w x h grid where lit(x, y) gives the lit dots in colour c.
template <typename Lit>
std::vector<std::string> expectedRows(int w, int h, char c, Lit lit) {
  std::vector<std::string> rows(h, std::string(w, '.'));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (lit(x, y)) rows[y][x] = c;
  return rows;
}

// A recognisable image that a render must leave alone.
inline QImage sentinelImage() {
  QImage image(3, 2, QImage::Format_RGB32);
  image.fill(qRgb(1, 2, 3));
  return image;
}

}  // namespace render_test
