#pragma once
// Rendering a material into its image of dot cells.
#include <QString>

struct Tobj;

struct RenderContext {
  int zoom = 1;          // screen pixels per sign pixel, 1..5
  int colourType = 0;    // 0 single colour (all lit dots red), 1 dual colour
  QString pictureFolder; // where picture files are looked up; a separator is added when missing
};

// Redraws m.image from the material's code, content and size at ctx.zoom.
// The kind digit chooses the method. A code too short for its kind, an unknown
// kind digit or a picture that cannot be read leave the image as it was.
// A dynamic border also rewrites its content to "width;height".
void renderMaterial(Tobj& m, const RenderContext& ctx);

// The dot index of lit dots for a material's colour digit under a colour type.
int litDotOf(char colourDigit, int colourType);

// Image sides are capped at this many dots: no sign can show more, and
// hand-edited sizes must not make the image outgrow memory.
constexpr int kMaxImageDots = 2048;
