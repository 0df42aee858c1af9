#pragma once
// The project file (".prg"): a header line "zoom,width,height,colourType,pageCount"
// and one eight-line block per material, in stacking order, backmost first.
#include <QByteArray>
#include <QList>

#include <vector>

struct Tobj;

struct ProjectHeader {
  int zoom = 1;
  int width = 128;
  int height = 64;
  int colourType = 0;
  int pageCount = 1;
};

// The eight values of one block as the file holds them (the property code
// without the "0000" that creating the material appends).
struct MaterialBlock {
  int pageWord = 0;
  QByteArray name;
  int x = 0, y = 0, width = 32, height = 16;
  QByteArray content;
  QByteArray code;
};

namespace projectfile {

// Reads the header with its clamps: zoom 0 -> 1 and above 5 -> 5; width 0 -> 128;
// height 0 -> 64; colour type non-zero -> 1; page count 0 or above 9 -> 1.
// Each field is cut to its low 16 bits first; a missing or bad field reads as 0.
ProjectHeader readHeader(const QByteArray& line);

// The blocks after the header: (lines - 1) div 8 of them; a trailing
// incomplete block is ignored.
QList<MaterialBlock> readBlocks(const QList<QByteArray>& lines);

// The file's lines for a header and the materials in stacking order. Positions
// and sizes are the on-canvas box divided by zoom; a picture's code gains a "3".
QList<QByteArray> write(const ProjectHeader& header, const std::vector<const Tobj*>& materials);

}  // namespace projectfile
