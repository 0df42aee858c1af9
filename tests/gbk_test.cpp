/*
 * Checks the GBK codec in gbk: text round trips through encode and decode, what a cut or
 * unencodable input turns into, a display form that escapes bytes it cannot decode, and cutting a
 * byte string to a byte limit without splitting a double-byte character. Each behaviour is a plain
 * test or a parameterised table of cases named by their name field.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/gbk.h"

TEST(Gbk, RoundTripsChineseAndAscii) {
  const QString text = QStringLiteral("字符变量12 ABC");
  const QByteArray bytes = gbk::encode(text);
  // Four double-byte characters, then ASCII.
  EXPECT_EQ(bytes, QByteArray("\xD7\xD6\xB7\xFB\xB1\xE4\xC1\xBF" "12 ABC"));
  EXPECT_EQ(gbk::decode(bytes), text);
}

TEST(Gbk, CutDoubleByteCharacterDecodesToReplacement) {
  // Keeps 变 whole and only the lead byte of 量, so decoding ends in one replacement character.
  const QByteArray cut = gbk::encode(QStringLiteral("变量")).left(3);
  EXPECT_EQ(gbk::decode(cut), QStringLiteral("变\uFFFD"));
}

TEST(Gbk, UnencodableCharacterBecomesQuestionMark) {
  // The emoji has no GBK code; it becomes a single '?' even though QString stores it as two UTF-16
  // units.
  EXPECT_EQ(gbk::encode(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
}

struct DisplayCase {
  const char* name;
  QByteArray bytes;
  QString shown;
};

class GbkDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(GbkDisplay, ShowsEveryByte) { EXPECT_EQ(gbk::decodeForDisplay(GetParam().bytes), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Gbk, GbkDisplay,
    ::testing::Values(
        DisplayCase{"ValidTextAsDecoded", gbk::encode(QStringLiteral("运行 Run")), QStringLiteral("运行 Run")},
        DisplayCase{"LeadByteAtTheEnd", gbk::encode(QStringLiteral("变量")).left(3), QStringLiteral("变\\xC1")},
        DisplayCase{"LeadByteBeforeBlank", QByteArray("\xB1 1", 3), QStringLiteral("\\xB1 1")},
        DisplayCase{"ByteFF", QByteArray("1\xFF" "2", 3), QStringLiteral("1\\xFF2")},
        DisplayCase{"UnassignedPair", QByteArray("\xA1\xA0", 2), QStringLiteral("\\xA1\\xA0")},
        DisplayCase{"Empty", QByteArray(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A cut keeps whole characters: a lead byte 0x81..0xFE and its trail byte.
struct Cut {
  const char* name;
  QByteArray bytes;
  int maxBytes;
  QByteArray kept;
};

// Makes gtest print only the case name, not the raw bytes, when a case fails.
void PrintTo(const Cut& c, std::ostream* os) { *os << c.name; }

class GbkCut : public ::testing::TestWithParam<Cut> {};

TEST_P(GbkCut, EndsOnACharacterBoundary) {
  const Cut& c = GetParam();
  EXPECT_EQ(gbk::cut(c.bytes, c.maxBytes), c.kept);
}

// 变 is B1 E4, 量 is C1 BF.
INSTANTIATE_TEST_SUITE_P(
    Bytes, GbkCut,
    ::testing::Values(Cut{"ShortTextUnchanged", "ab", 5, "ab"},
                      Cut{"AsciiCutAtTheLimit", "abcdef", 4, "abcd"},
                      Cut{"CharacterEndingAtTheLimit", "a\xB1\xE4\xC1\xBF", 3, "a\xB1\xE4"},
                      Cut{"CharacterAcrossTheLimit", "\xB1\xE4\xC1\xBF", 3, "\xB1\xE4"},
                      Cut{"FirstCharacterAcrossTheLimit", "\xB1\xE4", 1, ""},
                      // Trail bytes may lie in the ASCII range; they still belong to the lead.
                      Cut{"TrailByteInAsciiRange", "\x81\x40x", 1, ""},
                      Cut{"LowestLead", "\x81\x40\x81\x40", 3, "\x81\x40"},
                      Cut{"HighestLead", "\xFE\x50\xFE\x50", 3, "\xFE\x50"},
                      Cut{"Bytes80AndFFStandAlone", "\x80\xFF\x80", 2, "\x80\xFF"},
                      Cut{"ZeroBytes", "ab", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
