#pragma once
// Bringing a chosen bitmap into the picture folder.
#include <QString>

class Operator;

namespace content {

// The file name the picture field gets for a chosen file. A file inside the
// picture folder is taken by name; any other is copied in as name.bmp, or
// name1.bmp, name12.bmp, ... when taken, never over an existing file. The
// name is returned even when the copy fails.
QString copyPictureIn(const QString& chosenPath, const QString& pictureFolder);

// Asks for a bitmap starting in the picture folder; a null string when the
// operator cancels, else the picture field's new text.
QString choosePicture(Operator& op, const QString& pictureFolder);

}  // namespace content
