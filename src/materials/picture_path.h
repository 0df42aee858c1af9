#pragma once
// Where a picture material's file lies: in the picture folder, under the name
// its content text gives. Subfolders of the picture folder are allowed.
#include <QByteArray>
#include <QString>

// The full path of the picture named fileName (GBK) in folder; an empty string
// when the name is empty, holds a NUL byte or leads out of the folder ("../",
// "sub/../.."), so that a project file cannot draw, or send to the card, a
// file from elsewhere.
QString picturePath(const QString& folder, const QByteArray& fileName);
