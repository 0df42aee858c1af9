/*
 * Decides from a material's kind digit and code length whether it can be drawn, then hands it to
 * the table, border, picture or text method with the zoom clamped to 1..5 and a lit dot index.
 * renderMaterial stores a drawn image and clears what was asked for; a nullopt result leaves the
 * record as it was.
 */
#include "materials/renderer.h"

#include "materials/material.h"
#include "materials/render_methods.h"

#include <algorithm>

int litDotOf(char colourDigit, int colourType) {
  if (colourType == 0) return 1;
  // Under dual colour, digits 0..2 map to dot indices 1..3, so '1' gives 2; any other character,
  // and every digit under single colour, gives 1.
  return colourDigit >= '0' && colourDigit <= '2' ? colourDigit - '0' + 1 : 1;
}

DrawOutcome drawOutcomeOf(const Tobj& m) {
  switch (m.kind()) {
    case '1': case '4': case '6': case '7': case '8':
      // Text-like kinds need at least four code characters, so a code of length 3 draws nothing
      // and keeps the old image.
      return m.code.size() >= 4 ? DrawOutcome::draws : DrawOutcome::drawsNothing;
    case '2': case '9':
      return m.code.size() >= 2 ? DrawOutcome::draws : DrawOutcome::drawsNothing;
    case '3':
      return DrawOutcome::dependsOnFile;
    default:
      return DrawOutcome::drawsNothing;
  }
}

void rewriteBorderContent(Tobj& m, const RenderContext& ctx) {
  // Uses the same 1..5 clamp as drawMaterial, so the size text matches the zoom the image is drawn
  // at.
  if (m.kind() == '9' && drawOutcomeOf(m) == DrawOutcome::draws)
    m.content = ownSizeText(m, std::clamp(ctx.zoom, 1, 5));
}

std::optional<QImage> drawMaterial(Tobj& m, const RenderContext& given) {
  if (drawOutcomeOf(m) == DrawOutcome::drawsNothing) return std::nullopt;
  RenderContext ctx = given;
  ctx.zoom = std::clamp(given.zoom, 1, 5);
  const int litDot = litDotOf(m.codeAt(2), ctx.colourType);
  switch (m.kind()) {
    case '2': return renderTable(m, ctx, litDot);
    case '9': return renderDynamicBorder(m, ctx, litDot);
    case '3': return renderPicture(m, ctx);
    default: return renderText(m, ctx, litDot);
  }
}

void renderMaterial(Tobj& m, const RenderContext& ctx) {
  if (std::optional<QImage> image = drawMaterial(m, ctx)) {
    m.image = std::move(*image);
    // Drawn now: whatever was asked for earlier is superseded.
    m.asked.clear();
    m.drawnFrom.reset();
  }
}
