#pragma once
// Stretching a picture onto a target size the way picture materials need it.
#include <QImage>

// A plain stretch copy of the whole picture onto width x height pixels (RGB32).
// Along each axis, enlarging repeats source pixels and shrinking ANDs together
// the colour values of the source pixels that fall on one target pixel.
// A null picture or an empty target gives a null image.
QImage stretchAnd(const QImage& picture, int width, int height);
