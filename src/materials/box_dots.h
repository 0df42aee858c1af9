#pragma once
// The dots each character box of a text lights, drawn once per face, cell,
// character and box and kept: a sign shows few distinct characters, and
// drawing a glyph (its font looked up, measured, shaped, rasterised) costs far
// more than laying its dots out again.
#include <cstdint>
#include <memory>
#include <vector>

#include "materials/text_layout.h"

// box.width x cellHeight, row by row; non-zero where the box's character or
// underline lights the dot. The box's x does not matter: a box is drawn
// clipped to itself at a whole-dot position, so it lights the same dots
// wherever it stands.
struct BoxDots {
  int width = 0, height = 0;
  std::vector<std::uint8_t> lit;
};

// The dots of the box in the fitted face of fontDigit (cellFont) for the cell.
std::shared_ptr<const BoxDots> boxDots(char fontDigit, int cellHeight, const TextBox& box);
