/*
 * Caches the dot mask that each text box lights, keyed by face name, character, cell height, box
 * width and the ideograph and underline flags. boxDots looks the key up in a process-wide hash
 * under a mutex. On a miss, drawBox paints the box in black on a white RGB32 surface with
 * antialiasing off, through drawTextBox and cellFont, and marks each non-white pixel as lit.
 * Results are shared as const, so threads can keep using them while others insert.
 */
#include "materials/box_dots.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>

#include "materials/cell_font.h"
#include "materials/font_faces.h"

namespace {

// Holds everything that changes the drawn dots. The box's x is left out because drawBox moves the
// box to x = 0. Digits with the same face name share entries.
struct BoxKey {
  QString face;
  QString character;
  int cellHeight = 0;
  int width = 0;
  bool ideographs = false;
  bool underlined = false;
  bool operator==(const BoxKey& o) const {
    return cellHeight == o.cellHeight && width == o.width && ideographs == o.ideographs &&
           underlined == o.underlined && character == o.character && face == o.face;
  }
};

// Hashes exactly the fields operator== compares, so equal keys always hash equally.
size_t qHash(const BoxKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.face, k.character, k.cellHeight, k.width, k.ideographs, k.underlined);
}

std::shared_ptr<const BoxDots> drawBox(char fontDigit, int cellHeight, TextBox box) {
  auto dots = std::make_shared<BoxDots>();
  dots->width = box.width;
  dots->height = cellHeight;
  // Starts all zero, so a surface that cannot be allocated still returns a correctly sized box
  // that lights nothing.
  dots->lit.assign(static_cast<size_t>(box.width) * static_cast<size_t>(cellHeight), 0);
  QImage surface(box.width, cellHeight, QImage::Format_RGB32);
  if (surface.isNull()) return dots;
  surface.fill(Qt::white);
  box.x = 0;
  {
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    drawTextBox(painter, box, cellFont(fontDigit, cellHeight), cellHeight);
  }
  for (int y = 0; y < cellHeight; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
    for (int x = 0; x < box.width; ++x)
      dots->lit[static_cast<size_t>(y) * box.width + x] = (line[x] & 0x00FFFFFFu) != 0x00FFFFFFu;
  }
  return dots;
}

}  // namespace

std::shared_ptr<const BoxDots> boxDots(char fontDigit, int cellHeight, const TextBox& box) {
  const BoxKey key{faceNameOfDigit(fontDigit), box.character, cellHeight, box.width,
                   box.ideographs, box.underlined};
  // Downloads to many cards render on threads of their own.
  static QMutex mutex;
  static QHash<BoxKey, std::shared_ptr<const BoxDots>> drawn;
  {
    const QMutexLocker lock(&mutex);
    const auto found = drawn.constFind(key);
    if (found != drawn.constEnd()) return *found;
  }
  // Drawn outside the lock; two threads drawing one box draw the same dots.
  std::shared_ptr<const BoxDots> dots = drawBox(fontDigit, cellHeight, box);
  const QMutexLocker lock(&mutex);
  // On a race the later insert replaces the earlier one, which holds the same dots.
  drawn.insert(key, dots);
  return dots;
}
