// Texts drawn box by box from kept dots against the whole text drawn with one
// painter, clipped box by box: every dot must be the same, in every face and
// size, for ideographs, narrowed Latin, underlines, full-width symbols and a
// text cut at the image bound.
#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>

#include "base/gbk.h"
#include "materials/cell_font.h"
#include "materials/dot_cells.h"
#include "materials/font_faces.h"
#include "materials/material.h"
#include "materials/renderer.h"
#include "materials/text_layout.h"
#include "support/case_names.h"

namespace {

// The text as one painter draws it on one surface, lit where not white.
QImage drawnWhole(const QString& text, char faceDigit, int cellHeight) {
  const TextLayout layout = layOutText(text, cellHeight);
  const int width = std::min(layout.width, kMaxImageDots);
  QImage surface(width, cellHeight, QImage::Format_RGB32);
  surface.fill(Qt::white);
  {
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    drawTextLayout(painter, layout, cellFont(faceDigit, cellHeight), cellHeight);
  }
  DotGrid grid(width, cellHeight);
  for (int y = 0; y < cellHeight; ++y)
    for (int x = 0; x < width; ++x)
      if ((surface.pixel(x, y) & 0x00FFFFFFu) != 0x00FFFFFFu) grid.set(x, y, dotRed);
  return drawDotGrid(grid, 1);
}

QImage rendered(const QString& text, char faceDigit, char sizeDigit) {
  Tobj m;
  m.code = QByteArray("10") + faceDigit + sizeDigit;
  m.content = gbk::encode(text);
  m.width = 64;
  m.height = cellHeightOfDigit(sizeDigit);
  renderMaterial(m, RenderContext{1, 0, QString()});
  return m.image;
}

struct FaceSize {
  std::string name;
  char face, size;
};

std::vector<FaceSize> everyFaceAndSize() {
  static const char* faces[] = {"Song", "Hei", "Kai", "Li", "Xing"};
  std::vector<FaceSize> cases;
  for (char face = '0'; face <= '4'; ++face)
    for (char size = '0'; size <= '7'; ++size)
      cases.push_back({std::string(faces[face - '0']) + "_" + std::to_string(cellHeightOfDigit(size)), face, size});
  return cases;
}

class BoxByBox : public ::testing::TestWithParam<FaceSize> {};

TEST_P(BoxByBox, LightsTheDotsOfTheWholeTextDrawnAtOnce) {
  const FaceSize& c = GetParam();
  const int cell = cellHeightOfDigit(c.size);
  for (const QString& text :
       {QStringLiteral("欢迎光临 Ag 123"), QStringLiteral("MW|([{}])mw gjpqy_"), QStringLiteral("&g&j&国&中&&x&"),
        QStringLiteral("“引号”…℃①，。、"), QStringLiteral("12:31:25 -0.05"), QStringLiteral("国国Ag国")}) {
    SCOPED_TRACE(text.toStdString());
    const QImage boxes = rendered(text, c.face, c.size);
    ASSERT_TRUE(std::any_of(boxes.constBits(), boxes.constBits() + boxes.sizeInBytes(),
                            [](uchar byte) { return byte != 0; }));
    ASSERT_EQ(boxes, drawnWhole(text, c.face, cell));
  }
}

INSTANTIATE_TEST_SUITE_P(FacesAndSizes, BoxByBox, ::testing::ValuesIn(everyFaceAndSize()), ByName());

TEST(BoxByBoxBound, ATextPastTheImageBoundIsCutInsideABox) {
  // 24-dot cells: 85 characters fill 2040 dots, the 86th is cut after 8 of its 24.
  const QString text = QString(90, QChar(0x56FD));
  const QImage boxes = rendered(text, '0', '2');
  EXPECT_EQ(boxes.width(), kMaxImageDots);
  EXPECT_EQ(boxes, drawnWhole(text, '0', 24));
}

}  // namespace
