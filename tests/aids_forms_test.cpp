// The editor's preview and check windows over a loaded project.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QTableWidget>

#include "app/design_check.h"
#include "app/register_csv.h"
#include "app/value_preview.h"
#include "support/loaded_editor.h"
#include "ui/tcheckform.h"
#include "ui/tpreviewform.h"

namespace {

// The project is at zoom 2 and holds three materials: two variables on page 1 and one text on page
// 2.
class AidsForms : public LoadedEditorTest {
 protected:
  void SetUp() override {
    load("2,64,32,1,2", {{1, "数值变量1", 0, 0, 48, 16, "123", "7001500640000"},
                         {1, "字符变量1", 0, 16, 16, 16, "AB", "600100100004"},
                         {2, "字符1", 0, 0, 8, 16, "OK", "1001"}});
  }
  // Makes the same previewPage call as TPreviewForm::Redraw, so the shown picture can be compared
  // pixel for pixel.
  QImage expectedPage(const std::vector<RegisterEntry>& entries) const {
    return previewPage(downloadProjectOf(editor.canvas, editor.pageCount), editor.canvas.currentPage,
                       editor.canvas.zoom, registerValuesOf(entries));
  }
  static QImage shown(const TPreviewForm& form) {
    // Converted to RGB32, as the expected images are, so that a difference in format alone cannot
    // fail the comparison.
    return form.picture()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  }
  static QStringList row(const QTableWidget* grid, int r) {
    QStringList cells;
    // A cell without an item reads as an empty string, as it does in the form itself.
    for (int k = 0; k < grid->columnCount(); ++k) cells << (grid->item(r, k) ? grid->item(r, k)->text() : QString());
    return cells;
  }
};

TEST_F(AidsForms, PreviewStartsWithThePagesRegistersAndRedrawsOnEdits) {
  TPreviewForm form(editor, op);
  form.show();
  QTableWidget* grid = form.valueGrid();
  // The first show fills the table with the page's registers, each with the value 0.
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(row(grid, 0), (QStringList{"D", "100", "0"}));
  EXPECT_EQ(row(grid, 1), (QStringList{"D", "16", "0"}));
  EXPECT_EQ(row(grid, 2), (QStringList{"D", "17", "0"}));
  EXPECT_EQ(shown(form), expectedPage({}).convertToFormat(QImage::Format_RGB32));

  // setText fires cellChanged, so the picture is already redrawn when it is compared.
  grid->item(0, 2)->setText("-7");
  const std::vector<RegisterEntry> edited{{SoftElement::D, 100, -7}};
  EXPECT_EQ(shown(form), expectedPage(edited).convertToFormat(QImage::Format_RGB32));
  EXPECT_TRUE(form.problem()->text().isEmpty());

  // The row now fails and is left out, so the picture stays the one drawn with D100 alone.
  grid->item(1, 0)->setText("Q");  // a row that does not read: shown, and left out
  EXPECT_EQ(form.problem()->text(), QStringLiteral("第 2 行：软元件应为 D、X 或 Y"));
  EXPECT_EQ(shown(form), expectedPage(edited).convertToFormat(QImage::Format_RGB32));

  // The editor's zoom and page are the preview's.
  editor.zoomOut();
  // Zooming from 2 to 1 redraws through canvasChanged, and the picture shrinks to the sign's 64 x
  // 32.
  EXPECT_EQ(form.picture()->pixmap().size(), QSize(64, 32));
  form.FillClick();  // the invalid row stays; D16 is added again
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(row(grid, 3), (QStringList{"D", "16", "0"}));
}

TEST_F(AidsForms, PreviewLoadsAndSavesItsTable) {
  TPreviewForm form(editor, op);
  // A header line, then two rows separated by CRLF.
  ProjectFolder::write(folder.program() + "v.csv", "element,address,value\r\nD,16,17217\r\nY,3,1\r\n");
  // The test operator answers the next file dialog with this path.
  op.files = {folder.program() + "v.csv"};
  form.LoadClick();
  ASSERT_EQ(form.valueGrid()->rowCount(), 2);
  EXPECT_EQ(row(form.valueGrid(), 1), (QStringList{"Y", "3", "1"}));
  // The Y row is in the table, yet the expected page uses only the D16 entry.
  EXPECT_EQ(shown(form), expectedPage({{SoftElement::D, 16, 17217}}).convertToFormat(QImage::Format_RGB32));

  op.files = {folder.program() + "saved.csv"};
  form.SaveClick();
  // Saving writes back the header and both rows exactly as they were loaded.
  EXPECT_EQ(ProjectFolder::read(folder.program() + "saved.csv"), "element,address,value\r\nD,16,17217\r\nY,3,1\r\n");

  // A file without the header line is refused.
  ProjectFolder::write(folder.program() + "bad.csv", "D,1,1\r\n");
  op.files = {folder.program() + "bad.csv"};
  form.LoadClick();
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_EQ(op.messages()[0].text, QStringLiteral("数值表第 1 行：应为 element,address,value"));
  EXPECT_EQ(form.valueGrid()->rowCount(), 2);  // the table stays
}

TEST_F(AidsForms, CheckListsFindingsAndAClickSelectsTheMaterial) {
  TCheckForm form(editor);
  form.show();
  // The expected findings come from the same check run over the same project.
  const std::vector<Finding> expected = checkDesign(downloadProjectOf(editor.canvas, editor.pageCount));
  ASSERT_EQ(form.list()->rowCount(), static_cast<int>(expected.size()));
  ASSERT_GE(expected.size(), 2u);  // the too narrow character variable, the cut text on page 2
  EXPECT_EQ(form.list()->item(0, 0)->text(), findingKindCaption(expected[0].kind));
  EXPECT_EQ(form.list()->item(0, 3)->text(), expected[0].what);

  const int last = form.list()->rowCount() - 1;
  EXPECT_EQ(form.list()->item(last, 1)->text(), QStringLiteral("字符1"));
  // Clicking the last finding selects 字符1 and switches the canvas to page 2, where that material
  // lies.
  form.ListClick(last);
  ASSERT_NE(editor.canvas.selected(), nullptr);
  EXPECT_EQ(editor.canvas.selected()->name, gbk::encode(QStringLiteral("字符1")));
  EXPECT_EQ(editor.canvas.currentPage, 2);
}

}  // namespace
