#pragma once
// Whole display pages as images: the canvas look of a page, the page image
// the fixed-interface download sends, and its packing into bit planes.
#include <QByteArray>
#include <QImage>

#include <vector>

#include "materials/renderer.h"

struct Tobj;

// The look of one display page at zoom z: black (signWidth x z) by (signHeight x z);
// each material of the page, in stacking order, paints its box black and then its
// image from the box's top-left corner, clipped to the box. The images are
// those of the renders asked for (drawnImage); rendering at that zoom must
// have been asked for. A page beyond the image bound (image_bound.h) gives a
// null image.
QImage renderPage(const std::vector<const Tobj*>& stackingOrder, int page, int signWidth,
                  int signHeight, int zoom);

// Whether a material belongs to the page image of the download: display page 1,
// text, table or picture, and not a variable material.
bool isFixedMaterial(const Tobj& m);

// The page image of the download: signWidth x signHeight, black, with every fixed
// material, in stacking order, rendered afresh at zoom 1 from a copy and painted
// into its rectangle (black first, then its image clipped to it). ctx.zoom is
// ignored; the materials themselves are not changed. A page beyond the image
// bound gives a null image.
QImage composeFixedPage(const std::vector<const Tobj*>& stackingOrder, int signWidth,
                        int signHeight, const RenderContext& ctx);

// The bit planes of one image block: for each row 0..height-1, for each byte
// column firstByteColumn .. firstByteColumn+byteColumns-1, the plane 1 byte and,
// with two planes, the plane 2 byte. A bit is 0 where that plane's LED is lit
// (plane 1: red >= 128; plane 2: green >= 128 or any blue); the leftmost pixel
// is the most significant bit. Pixels outside the page count as black.
QByteArray packBlock(const QImage& page, int firstByteColumn, int byteColumns, int height,
                     int planes);
