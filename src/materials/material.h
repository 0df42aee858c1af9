#pragma once
// The material record: one object placed on one display page.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>
#include <vector>

#include "materials/renderer.h"

// Fixed facts of one kind of material, by kind digit.
struct MaterialKind {
  char digit;              // first character of the property code
  const char* prefix;      // name prefix (UTF-8), also the insert caption
  int width, height;       // default size in sign pixels
  const char* content;     // default content text (UTF-8); empty for the name-based defaults
  const char* code;        // default property code before "0000" is appended
};

// The eight kinds in digit order: 1, 2, 3, 4, 6, 7, 8, 9.
const std::array<MaterialKind, 8>& materialKinds();
// The kind of a digit, or nullptr for '5' and anything else.
const MaterialKind* kindOfDigit(char digit);

// Row count of the property grid for a kind digit: the digit's position in "9869099980".
int rowCountOfKind(char digit);

// What rendering a material reads, taken when the render is asked for.
struct RenderRequest {
  QByteArray code, content;
  int width = 0, height = 0;
  QSize boxSize;
  RenderContext ctx;
  DrawOutcome outcome = DrawOutcome::drawsNothing;
};

// One material. The on-canvas box (screen pixels, relative to the canvas panel)
// is the authority for position and size after mouse and keyboard moves;
// selecting the material writes the record back from it.
struct Tobj {
  int id = 0;           // identity for the editor's session, given by the canvas
  QByteArray name;      // GBK bytes; unique in the project
  int page = 1;         // display page 1..9
  int lock = 0;         // position lock as read; only 1 locks
  int x = 0, y = 0;     // sign pixels
  int width = 0, height = 0;
  QByteArray code;      // property code, ASCII
  QByteArray content;   // content text, GBK
  int rowCount = 0;

  QRect box;            // on-canvas box in screen pixels
  // Rendered image. On the canvas it is drawn when it is first needed, from
  // the renders asked for until then (materials/material_image.h).
  mutable QImage image;
  mutable std::vector<RenderRequest> asked;        // not drawn yet, oldest first
  mutable std::optional<RenderRequest> drawnFrom;  // what `image` was drawn from
  bool visible = true;
  bool pressed = false;          // border strips white while pressed or resized
  bool ignoreNextPress = false;  // one-shot, set when the content dialog closes

  char kind() const { return code.isEmpty() ? '\0' : code[0]; }
  // Code digit at a 1-based position, or '\0' past the end.
  char codeAt(int position) const {
    return position >= 1 && position <= code.size() ? code[position - 1] : '\0';
  }
  // A variable material has a name longer than 8 bytes.
  bool isVariable() const { return name.size() > 8; }
  bool isLocked() const { return lock == 1; }
  // The page word of the project file: page + 16 x lock.
  int pageWord() const { return lock * 16 + page; }
};

// The canvas geometry of a record at zoom z: left X*z, top Y*z, size w*z + z/2 by h*z + z/2.
QRect placementBox(int x, int y, int width, int height, int zoom);

// The material's record (identity, name, page, lock, position, size, code,
// content, row count) as a fresh material: no box, no image and no render
// asked for, so what is drawn from it depends on the record alone.
Tobj recordCopy(const Tobj& m);
