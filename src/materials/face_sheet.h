#pragma once
// A face sheet: one text drawn by the text method in every face at the
// chosen cell sizes, as the sign shows it, one labelled row each. A person
// chooses a face with it.
#include <QImage>
#include <QList>
#include <QString>

// Rows go size by size and, within a size, face by face ("宋体" .. "行书"), so
// the faces of one size lie next to each other. Each label names the face, the
// size item ("16*16") and the installed font that drew the ideographs.
// colourDigit is a material's colour digit ('0' red, '1' green, '2' yellow).
QImage drawFaceSheet(const QString& text, char colourDigit, int zoom, const QList<char>& sizeDigits);
