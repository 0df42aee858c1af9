#pragma once
// Reading the Windows bitmaps of picture materials.
#include <QImage>
#include <QString>

// The picture in the file as RGB32, or a null image when the file is missing,
// is not a Windows bitmap, or is shorter than its headers say.
QImage readBitmap(const QString& path);
