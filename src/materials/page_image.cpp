/*
 * Builds page images from materials. renderPage composites each material's pending drawn image
 * into its canvas box at a given zoom. composeFixedPage re-renders copies of the fixed materials
 * at zoom 1 into their record rectangles for the download. packBlock turns a page image into one
 * or two bit planes, row by row and byte column by byte column. Both page builders start from a
 * black image and return a null image when the page is beyond the image bound.
 */
#include "materials/page_image.h"

#include <QPainter>

#include "materials/image_bound.h"
#include "materials/material.h"
#include "materials/material_image.h"

namespace {

// Black over the whole rectangle, then the image from its corner, cut to it.
void paintInto(QPainter& painter, const QRect& rect, const QImage& image) {
  // An empty rectangle paints nothing, not even black.
  if (rect.isEmpty()) return;
  painter.fillRect(rect, Qt::black);
  if (image.isNull()) return;
  // Saving and restoring keeps this clip from cutting later materials.
  painter.save();
  painter.setClipRect(rect);
  painter.drawImage(rect.topLeft(), image);
  painter.restore();
}

QImage blackImage(qint64 width, qint64 height) {
  // Sizes arrive as qint64, so a sign size times the zoom cannot overflow int before the bound is
  // checked.
  if (width <= 0 || height <= 0 || !withinImageBound(width, height)) return QImage();
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  if (!image.isNull()) image.fill(Qt::black);
  return image;
}

}  // namespace

QImage renderPage(const std::vector<const Tobj*>& stackingOrder, int page, int signWidth,
                  int signHeight, int zoom) {
  // A 192 x 64 sign at zoom 4 gives a 768 x 256 image.
  QImage image = blackImage(qint64(signWidth) * zoom, qint64(signHeight) * zoom);
  if (image.isNull()) return image;
  QPainter painter(&image);
  for (const Tobj* m : stackingOrder) {
    // Null entries and materials on other pages are skipped. A later material paints over earlier
    // ones where they overlap.
    if (m && m->page == page) paintInto(painter, m->box, drawnImage(*m));
  }
  return image;
}

bool isFixedMaterial(const Tobj& m) {
  const char kind = m.kind();
  return m.page == 1 && (kind == '1' || kind == '2' || kind == '3') && !m.isVariable();
}

QImage composeFixedPage(const std::vector<const Tobj*>& stackingOrder, int signWidth,
                        int signHeight, const RenderContext& ctx) {
  QImage image = blackImage(signWidth, signHeight);
  if (image.isNull()) return image;
  RenderContext atOne = ctx;
  // The download page is in sign pixels, one pixel per dot.
  atOne.zoom = 1;
  QPainter painter(&image);
  for (const Tobj* m : stackingOrder) {
    if (!m || !isFixedMaterial(*m)) continue;
    // A fresh copy: it starts without an image, so a picture that cannot be
    // read leaves its rectangle black rather than showing a canvas image.
    Tobj copy = recordCopy(*m);
    // At zoom 1 placementBox adds nothing, so the box equals the record rectangle.
    copy.box = placementBox(m->x, m->y, m->width, m->height, 1);
    renderMaterial(copy, atOne);
    // This uses the record's position and size, not m->box, so a canvas move not yet written back
    // is not sent.
    paintInto(painter, QRect(m->x, m->y, m->width, m->height), copy.image);
  }
  return image;
}

QByteArray packBlock(const QImage& page, int firstByteColumn, int byteColumns, int height,
                     int planes) {
  if (byteColumns <= 0 || height <= 0) return QByteArray();
  const bool twoPlanes = planes == 2;
  // Converting makes every scan line readable as QRgb.
  const QImage image = page.format() == QImage::Format_RGB32
                           ? page
                           : page.convertToFormat(QImage::Format_RGB32);
  QByteArray data;
  data.reserve(qsizetype(byteColumns) * height * (twoPlanes ? 2 : 1));
  for (int y = 0; y < height; ++y) {
    const bool rowInside = y < image.height();
    // Rows past the image read as black through a null line.
    const auto* line = rowInside ? reinterpret_cast<const QRgb*>(image.constScanLine(y)) : nullptr;
    for (int c = firstByteColumn; c < firstByteColumn + byteColumns; ++c) {
      unsigned char plane1 = 0, plane2 = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = c * 8 + bit;
        const QRgb pixel = line && x >= 0 && x < image.width() ? line[x] : qRgb(0, 0, 0);
        const unsigned char mask = 0x80 >> bit;
        // A set bit marks an unlit LED. Plane 2 sets a bit only when blue is 0 and green is below
        // 128, so pure red (255,0,0) gives 0 in plane 1 and 1 in plane 2.
        if (qRed(pixel) < 128) plane1 |= mask;
        if (qGreen(pixel) + 256 * qBlue(pixel) < 128) plane2 |= mask;
      }
      data.append(char(plane1));
      // With two planes the bytes interleave, plane 1 then plane 2 for each column; any other
      // plane count gives plane 1 only.
      if (twoPlanes) data.append(char(plane2));
    }
  }
  return data;
}
