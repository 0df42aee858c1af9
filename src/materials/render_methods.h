#pragma once
// The drawing methods behind renderMaterial, one per group of kinds.
// Each returns the new image, or nullopt to leave the old one in place.
#include <QByteArray>
#include <QImage>

#include <optional>

struct Tobj;
struct RenderContext;

// Kinds 1, 4, 6, 7, 8: the content text rasterised in one line.
std::optional<QImage> renderText(const Tobj& m, const RenderContext& ctx, int litDot);
// Kind 2: ruled cells from the content's column widths and row heights.
std::optional<QImage> renderTable(const Tobj& m, const RenderContext& ctx, int litDot);
// Kind 9: a single or double border, outer or inset; rewrites m.content.
std::optional<QImage> renderDynamicBorder(Tobj& m, const RenderContext& ctx, int litDot);
// Width and height as shown on the canvas, "width;height": the box in screen
// pixels over the zoom.
QByteArray ownSizeText(const Tobj& m, int zoom);
// Kind 3: the picture file stretched onto the material's size.
std::optional<QImage> renderPicture(const Tobj& m, const RenderContext& ctx);
