#pragma once
// Rendering a material into its image of dot cells.
#include <QImage>
#include <QString>

#include <optional>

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

// The image renderMaterial would store, or nullopt when it leaves the old one.
std::optional<QImage> drawMaterial(Tobj& m, const RenderContext& ctx);

// What rendering m comes to, known before any drawing.
enum class DrawOutcome {
  draws,          // a new image, possibly an empty one
  drawsNothing,   // the image stays as it was
  dependsOnFile,  // a picture: draws when its file can be read
};
DrawOutcome drawOutcomeOf(const Tobj& m);

// The part of rendering that changes the record rather than the image: a
// dynamic border's content becomes its own "width;height".
void rewriteBorderContent(Tobj& m, const RenderContext& ctx);

// The dot index of lit dots for a material's colour digit under a colour type.
int litDotOf(char colourDigit, int colourType);

// Image sides are capped at this many dots: no sign can show more, and
// hand-edited sizes must not make the image outgrow memory.
constexpr int kMaxImageDots = 2048;
