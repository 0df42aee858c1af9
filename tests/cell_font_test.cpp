// The five faces fitted to their cells: the installed fonts behind them, full
// characters, nothing cut, even strokes where the font is drawn for it.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

#include "materials/cell_font.h"
#include "materials/font_faces.h"
#include "materials/text_layout.h"
#include "support/render_helpers.h"

using namespace render_test;

namespace {

const char* const kFaceNames[] = {"song", "hei", "kai", "li", "xing"};

std::string faceName(char faceDigit) {
  return faceDigit >= '0' && faceDigit <= '4' ? kFaceNames[faceDigit - '0'] : "digit" + std::string(1, faceDigit);
}

// Rows 0..cell-1 of the lit dots of a text drawn by the text method at zoom 1.
std::vector<std::string> textRows(char faceDigit, char sizeDigit, const QString& text) {
  Tobj m = material(QByteArray("10") + faceDigit + sizeDigit, text, 48, 16);
  renderMaterial(m, context(1));
  return dotRows(m.image);
}

struct LitSpan {
  int top = -1, bottom = -1;
  int height() const { return top < 0 ? 0 : bottom - top + 1; }
};

LitSpan litRows(const std::vector<std::string>& rows) {
  LitSpan span;
  for (int y = 0; y < int(rows.size()); ++y) {
    if (rows[y].find_first_not_of('.') == std::string::npos) continue;
    if (span.top < 0) span.top = y;
    span.bottom = y;
  }
  return span;
}

// --- The installed fonts behind each face -------------------------------------

struct FamilyCase {
  char face;
  int cell;
  const char* ideographs;
  const char* latin;
};

void PrintTo(const FamilyCase& c, std::ostream* os) { *os << faceName(c.face) << " " << c.cell; }

class FaceFamilies : public ::testing::TestWithParam<FamilyCase> {};

// A missing font package must fail here rather than fall back silently.
TEST_P(FaceFamilies, AreTheIntendedInstalledFonts) {
  const FamilyCase& c = GetParam();
  const CellFont font = cellFont(c.face, c.cell);
  EXPECT_EQ(QFontInfo(font.ideographs.font).family(), QString::fromLatin1(c.ideographs));
  EXPECT_EQ(QFontInfo(font.latin.font).family(), QString::fromLatin1(c.latin));
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FaceFamilies,
    ::testing::Values(FamilyCase{'0', 12, "AR PL UMing CN", "DejaVu Serif"},
                      FamilyCase{'0', 48, "AR PL UMing CN", "DejaVu Serif"},
                      FamilyCase{'1', 12, "WenQuanYi Zen Hei Sharp", "WenQuanYi Zen Hei Sharp"},
                      FamilyCase{'1', 16, "WenQuanYi Zen Hei Sharp", "WenQuanYi Zen Hei Sharp"},
                      FamilyCase{'1', 24, "Noto Sans CJK SC", "Noto Sans CJK SC"},
                      FamilyCase{'2', 16, "AR PL UKai CN", "LXGW WenKai"},
                      FamilyCase{'3', 16, "Noto Serif CJK SC", "Noto Serif CJK SC"},
                      FamilyCase{'4', 16, "LXGW WenKai", "LXGW WenKai"},
                      FamilyCase{'9', 16, "WenQuanYi Zen Hei Sharp", "WenQuanYi Zen Hei Sharp"}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) {
      return faceName(info.param.face) + "_" + std::to_string(info.param.cell);
    });

// --- Every face at every size digit --------------------------------------------

struct CellCase {
  char face;
  char size;
};

void PrintTo(const CellCase& c, std::ostream* os) {
  *os << faceName(c.face) << " " << cellHeightOfDigit(c.size);
}

std::vector<CellCase> allCells() {
  std::vector<CellCase> cells;
  for (char face = '0'; face <= '4'; ++face)
    for (char size = '0'; size <= '7'; ++size) cells.push_back({face, size});
  return cells;
}

class CellFit : public ::testing::TestWithParam<CellCase> {
 protected:
  int cell() const { return cellHeightOfDigit(GetParam().size); }
};

// "16*16" means a character of 16 dots. At the sign sizes (12, 16, 24) a
// full-square character is within 3 dots of the cell; above them a face may
// draw its enclosures smaller than its tallest characters (the Kai faces do),
// and those must not be cut.
TEST_P(CellFit, FullSquareCharacterSpansTheCell) {
  const LitSpan span = litRows(textRows(GetParam().face, GetParam().size, QStringLiteral("国")));
  const int shortfall = cell() <= 24 ? 3 : cell() / 5;
  EXPECT_GE(span.height(), cell() - shortfall);
  EXPECT_LE(span.height(), cell());
}

// Drawn on a surface larger than the text extent, nothing lands above or
// below the cell: not the tallest ideographs, not the descenders, not the "&"
// underlines; and nothing beyond the ends of the text, glyphs wider than
// their box being narrowed to it.
TEST_P(CellFit, NoInkLeavesTheTextExtent) {
  const CellFont font = cellFont(GetParam().face, cell());
  const int margin = cell();
  for (const QString& text : {QStringLiteral("国中永鑫书临"), QStringLiteral("gjpqy_"),
                              QStringLiteral("MW|([{}])mw"), QStringLiteral("&g&j&国&中")}) {
    const TextLayout layout = layOutText(text, cell());
    QImage large(layout.width + 2 * margin, cell() + 2 * margin, QImage::Format_RGB32);
    large.fill(Qt::white);
    {
      QPainter painter(&large);
      painter.translate(margin, margin);
      painter.setPen(Qt::black);
      drawTextLayout(painter, layout, font, cell());
    }
    for (int y = 0; y < large.height(); ++y) {
      for (int x = 0; x < large.width(); ++x) {
        const bool inside = y >= margin && y < margin + cell() && x >= margin && x < margin + layout.width;
        if (inside) continue;
        ASSERT_EQ(large.pixel(x, y) & 0x00FFFFFFu, 0x00FFFFFFu)
            << text.toStdString() << ": ink at row " << y - margin << ", x " << x - margin;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FacesAndSizes, CellFit, ::testing::ValuesIn(allCells()),
                         [](const ::testing::TestParamInfo<CellCase>& info) {
                           return faceName(info.param.face) + "_" +
                                  std::to_string(cellHeightOfDigit(info.param.size));
                         });

// --- Even strokes at the sign sizes ---------------------------------------------

// The thickness of each horizontal stroke of a character drawn in a cell: the
// rows of a run of lit rows that are lit across at least half the run's
// widest row (a Song stroke's end knob is not its thickness).
std::vector<int> strokeThicknesses(char face, char size, const QString& character) {
  std::vector<std::vector<int>> runs;
  for (const std::string& row : textRows(face, size, character)) {
    const int lit = int(row.size()) - int(std::count(row.begin(), row.end(), '.'));
    if (lit == 0) {
      if (!runs.empty() && !runs.back().empty()) runs.emplace_back();
      continue;
    }
    if (runs.empty()) runs.emplace_back();
    runs.back().push_back(lit);
  }
  std::vector<int> thicknesses;
  for (const std::vector<int>& run : runs) {
    if (run.empty()) continue;
    const int widest = *std::max_element(run.begin(), run.end());
    thicknesses.push_back(
        int(std::count_if(run.begin(), run.end(), [&](int lit) { return 2 * lit >= widest; })));
  }
  return thicknesses;
}

class EvenStrokes : public ::testing::TestWithParam<CellCase> {};

// The Song and Hei faces draw the three strokes of 三 alike: one dot where the
// hand-tuned strikes draw them (Hei at 12 and 16), and never one stroke
// thicker than the others.
TEST_P(EvenStrokes, ThreeEqualStrokesAreEquallyThick) {
  const std::vector<int> strokes = strokeThicknesses(GetParam().face, GetParam().size, QStringLiteral("三"));
  ASSERT_EQ(strokes.size(), 3u);
  EXPECT_EQ(strokes[0], strokes[1]);
  EXPECT_EQ(strokes[1], strokes[2]);
  if (GetParam().face == '1' && cellHeightOfDigit(GetParam().size) <= 16) {
    EXPECT_EQ(strokes[0], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(SignSizes, EvenStrokes,
                         ::testing::Values(CellCase{'0', '0'}, CellCase{'0', '1'}, CellCase{'0', '2'},
                                           CellCase{'1', '0'}, CellCase{'1', '1'}, CellCase{'1', '2'}),
                         [](const ::testing::TestParamInfo<CellCase>& info) {
                           return faceName(info.param.face) + "_" +
                                  std::to_string(cellHeightOfDigit(info.param.size));
                         });

// --- Faces that look like five faces ----------------------------------------------

// The same text drawn in two faces at a sign size differs in its dots.
TEST(FaceLooks, NoTwoFacesDrawTheSameDots) {
  for (char size : {'0', '1', '2'}) {
    std::vector<std::vector<std::string>> drawn;
    for (char face = '0'; face <= '4'; ++face) drawn.push_back(textRows(face, size, QStringLiteral("欢迎光临")));
    for (size_t a = 0; a < drawn.size(); ++a)
      for (size_t b = a + 1; b < drawn.size(); ++b)
        EXPECT_NE(drawn[a], drawn[b])
            << kFaceNames[a] << " and " << kFaceNames[b] << " at size digit " << size;
  }
}

}  // namespace
