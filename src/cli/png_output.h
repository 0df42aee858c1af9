#pragma once
// An image written as a PNG file with the same safe replace as every file the
// tool writes; on failure the reason goes to stderr.
#include <QImage>
#include <QString>

bool writePngFile(const QImage& image, const QString& path);
