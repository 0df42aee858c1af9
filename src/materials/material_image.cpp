#include "materials/material_image.h"

#include "materials/material.h"
#include "materials/renderer.h"

namespace {

RenderRequest requestOf(const Tobj& m, const RenderContext& ctx) {
  return RenderRequest{m.code, m.content, m.width, m.height, m.box.size(), ctx, drawOutcomeOf(m)};
}

// The image a request draws, or nullopt when it leaves the old one.
std::optional<QImage> draw(const RenderRequest& r) {
  Tobj scratch;
  scratch.code = r.code;
  scratch.content = r.content;
  scratch.width = r.width;
  scratch.height = r.height;
  scratch.box = QRect(QPoint(0, 0), r.boxSize);
  return drawMaterial(scratch, r.ctx);
}

}  // namespace

void askRender(Tobj& m, const RenderContext& ctx) {
  rewriteBorderContent(m, ctx);
  RenderRequest r = requestOf(m, ctx);
  switch (r.outcome) {
    case DrawOutcome::drawsNothing:
      return;
    case DrawOutcome::draws:
      // Whatever was asked before, and the image now shown, will be replaced.
      m.asked.clear();
      m.image = QImage();
      m.drawnFrom.reset();
      break;
    case DrawOutcome::dependsOnFile:
      break;
  }
  m.asked.push_back(std::move(r));
}

const QImage& drawnImage(const Tobj& m) {
  // The last render that draws decides; when none does, the image stays.
  for (auto it = m.asked.rbegin(); it != m.asked.rend(); ++it) {
    if (std::optional<QImage> image = draw(*it)) {
      m.image = std::move(*image);
      m.drawnFrom = std::move(*it);
      break;
    }
  }
  m.asked.clear();
  return m.image;
}

void releaseImage(const Tobj& m) {
  if (!m.drawnFrom || m.drawnFrom->outcome != DrawOutcome::draws) return;
  m.asked.insert(m.asked.begin(), std::move(*m.drawnFrom));
  m.drawnFrom.reset();
  m.image = QImage();
}
