#pragma once
// Names for the cases of parameterized tests, so that a test's full name says
// which case it runs: `Styles/DynamicBorder.DrawsItsLinesAndRewritesItsSize/OuterDouble`,
// not `.../4`.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

// A phrase as a test name: its words capitalised and joined, every character
// other than an ASCII letter or digit dropped ("text at X 0 stays" gives
// "TextAtX0Stays").
inline std::string caseName(std::string_view phrase) {
  std::string name;
  bool wordStart = true;
  for (char c : phrase) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9')) {
      wordStart = true;
      continue;
    }
    name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    wordStart = false;
  }
  return name;
}

// A material kind by its kind digit, as a test name.
inline std::string kindName(char kind) {
  switch (kind) {
    case '1': return "Text";
    case '2': return "Table";
    case '3': return "Picture";
    case '4': return "Time";
    case '6': return "CharacterVariable";
    case '7': return "NumericVariable";
    case '8': return "LabelVariable";
    case '9': return "DynamicBorder";
  }
  return std::string("Kind") + kind;
}

// A step on the canvas in screen pixels, as a test name ("Right7Up2").
inline std::string stepName(int dx, int dy) {
  std::string name;
  if (dx) name += (dx > 0 ? "Right" : "Left") + std::to_string(dx > 0 ? dx : -dx);
  if (dy) name += (dy > 0 ? "Down" : "Up") + std::to_string(dy > 0 ? dy : -dy);
  return name.empty() ? "Still" : name;
}

// Names each case by its `name` member.
struct ByName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return caseName(info.param.name);
  }
};
