/*
 * Tests a pixel size against the bound; the sides are checked before their product is taken.
 */
#include "materials/image_bound.h"

bool withinImageBound(qint64 width, qint64 height) {
  return width >= 0 && height >= 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}
