#pragma once
// The largest image the core allocates. A project file may declare a sign of
// up to 65535 x 65535 dots; no sign is that large and no memory holds its
// image, so sizes beyond the bound are refused or cut, never allocated.
#include <QtGlobal>

constexpr qint64 kMaxImageSide = 16384;              // pixels on either side
constexpr qint64 kMaxImagePixels = qint64(1) << 26;  // 64 Mi pixels: 256 MiB at 32 bits a pixel

// Whether an image of width x height pixels stays within the bound.
bool withinImageBound(qint64 width, qint64 height);
