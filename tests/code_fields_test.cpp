// The two ways the system reads a hexadecimal field of a property code.
#include <gtest/gtest.h>

#include "base/code_fields.h"

namespace {

TEST(CodeFields, HexValueCountsOnlyUpperCaseDigitsAboveZero) {
  struct Case {
    const char* field;
    int value;
  } cases[] = {{"0010", 16}, {"01FE", 510}, {"00ff", 0}, {"1G", 16},
               {"", 0},      {"FFFF", 65535}, {"10000", 0}, {" 1 2", 0x0102}};
  for (const Case& c : cases) EXPECT_EQ(codefield::hexValue(c.field), c.value) << c.field;
}

TEST(CodeFields, ACodeCutShortReadsDifferentlyOnlyWhereTheFieldIsCut) {
  struct Case {
    const char* code;
    int first, last;
    int zeroFilled, asPresent;
  } cases[] = {
      {"7101" "00F", 5, 8, 0x00F0, 0x00F},
      {"6101" "0012" "1", 9, 12, 0x1000, 0x1},
      {"8101" "0001" "0F", 9, 10, 0x0F, 0x0F},  // the whole field is there
      {"4101", 5, 8, 0, 0},                     // none of it is there
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codefield::zeroFilled(c.code, c.first, c.last), c.zeroFilled) << c.code;
    EXPECT_EQ(codefield::asPresent(c.code, c.first, c.last), c.asPresent) << c.code;
  }
}

}  // namespace
