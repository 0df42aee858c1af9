#include "materials/renderer.h"

#include "materials/material.h"
#include "materials/render_methods.h"

#include <algorithm>

int litDotOf(char colourDigit, int colourType) {
  if (colourType == 0) return 1;
  return colourDigit >= '0' && colourDigit <= '2' ? colourDigit - '0' + 1 : 1;
}

void renderMaterial(Tobj& m, const RenderContext& given) {
  RenderContext ctx = given;
  ctx.zoom = std::clamp(given.zoom, 1, 5);
  const int litDot = litDotOf(m.codeAt(2), ctx.colourType);
  std::optional<QImage> image;
  switch (m.kind()) {
    case '1': case '4': case '6': case '7': case '8':
      if (m.code.size() >= 4) image = renderText(m, ctx, litDot);
      break;
    case '2':
      if (m.code.size() >= 2) image = renderTable(m, ctx, litDot);
      break;
    case '9':
      if (m.code.size() >= 2) image = renderDynamicBorder(m, ctx, litDot);
      break;
    case '3':
      image = renderPicture(m, ctx);
      break;
    default:
      break;
  }
  if (image) m.image = std::move(*image);
}
