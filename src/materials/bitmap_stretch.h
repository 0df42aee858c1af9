#pragma once
// Stretching a picture onto a target size the way picture materials need it.
#include <QImage>
#include <QRect>

// A plain stretch copy of the whole picture onto width x height pixels (RGB32).
// Along each axis, enlarging repeats source pixels and shrinking ANDs together
// the colour values of the source pixels that fall on one target pixel.
// Only `part` of the target is computed and returned (a null part stands for
// the whole target), so a huge target costs no more than the part of it.
// A null picture or an empty target or part gives a null image.
QImage stretchAnd(const QImage& picture, int width, int height, QRect part = QRect());
