// The content dialog window carries the fields to and from the content core.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <QApplication>
#include <QPushButton>

#include "base/gbk.h"
#include "support/scripted_operator.h"
#include "ui/tcnfform.h"

namespace {

// Texts are compared in the GBK bytes the material stores.
QByteArray g(const char* utf8) { return gbk::encode(QString::fromUtf8(utf8)); }

Tobj labelMaterial() {
  Tobj m;
  m.name = g("标签变量1");
  // Address 0064 reads back as 100, and the count digit 01 gives 64 rows. Only the first two
  // entries are stored: RUN with colour 2 and STOP with colour 1.
  m.code = "81010064" "01" "RUN            2" "STOP           1";
  m.content = "Lab1";
  m.rowCount = 9;
  return m;
}

QPushButton* button(QWidget& parent, const char* caption) {
  // Finds a button by its caption, or returns nullptr when none has it.
  for (QPushButton* b : parent.findChildren<QPushButton*>())
    if (b->text() == QString::fromUtf8(caption)) return b;
  return nullptr;
}

}  // namespace

TEST(ContentForm, ShowsTheLabelTableAndReadsItBack) {
  ScriptedOperator op;
  TCnfForm form(op);
  Tobj m = labelMaterial();
  // FormShow returns the tab it opens, 8 for a label variable.
  ASSERT_EQ(form.FormShow(m), 8);
  EXPECT_EQ(form.currentTab(), 8);

  auto* grid8 = form.findChild<QTableWidget*>();
  ASSERT_NE(grid8, nullptr);
  ASSERT_EQ(grid8->rowCount(), 64);
  // Column 0 holds the entry number, 1 the label with its trailing spaces gone, and 2 the colour.
  EXPECT_EQ(grid8->item(1, 0)->text(), "1");
  EXPECT_EQ(grid8->item(1, 1)->text(), "STOP");
  EXPECT_EQ(grid8->item(1, 2)->text(), "1");
  EXPECT_EQ(grid8->horizontalHeaderItem(1)->text(), QStringLiteral("标签内容  ( 最长15个字节 )"));

  ContentFields f = form.fields();
  EXPECT_EQ(f.label.address, "100");
  EXPECT_EQ(f.label.countIndex, 1);
  EXPECT_EQ(f.label.options.size(), 64);
  EXPECT_EQ(f.label.options[0], (OptionRow{"RUN", "2"}));

  // Changing the option count keeps the rows typed so far that still fit.
  grid8->item(0, 1)->setText("edited");
  grid8->item(0, 2)->setText("3");
  grid8->item(40, 1)->setText("beyond 32");
  // Dropping to 32 rows keeps rows 0 and 1 as edited. Going back to 64 shows row 40 empty, because
  // its typed text was lost with the rows cut off.
  form.cbox81Change(0);
  ASSERT_EQ(grid8->rowCount(), 32);
  EXPECT_EQ(grid8->item(0, 1)->text(), "edited");
  EXPECT_EQ(grid8->item(0, 2)->text(), "3");
  EXPECT_EQ(grid8->item(1, 1)->text(), "STOP");
  form.cbox81Change(1);
  ASSERT_EQ(grid8->rowCount(), 64);
  EXPECT_EQ(grid8->item(0, 1)->text(), "edited");
  EXPECT_EQ(grid8->item(40, 1)->text(), "");

  grid8->setCurrentCell(1, 1);
  // Double-clicking a row makes its label the display value.
  form.grid8DblClick();
  EXPECT_EQ(form.fields().label.display, "STOP");
}

TEST(ContentForm, ConfirmWritesTheMaterialAndCancelDoesNot) {
  ScriptedOperator op;
  TCnfForm form(op);
  for (bool confirm : {false, true}) {
    Tobj m;
    m.name = g("字符变量1");
    m.code = "61010000";
    m.content = "ABC";
    m.rowCount = 9;
    // editMaterial does not return until a button closes the dialog. The zero-delay timer
    // therefore fires inside it, edits the fields and presses the confirm button (确定) or the
    // cancel one (取消).
    QTimer::singleShot(0, &form, [&] {
      ContentFields f = form.fields();
      f.character.address = "600";
      f.character.byteCount = "60";
      f.locked = true;
      form.setFields(f);
      button(form, confirm ? "确定" : "取消")->click();
    });
    EXPECT_EQ(form.editMaterial(m, "/tmp/"), confirm);
    // Cancel leaves the code and lock as they were and the shown row at 0.
    EXPECT_EQ(m.code, confirm ? "610101FE0030" : "61010000");
    EXPECT_EQ(m.lock, confirm ? 1 : 0);
    EXPECT_EQ(form.shown().row, confirm ? 9 : 0);
  }
}

TEST(ContentForm, DeleteKeyIsNotATypedCharacter) {
  ScriptedOperator op;
  TCnfForm form(op);
  Tobj m;
  m.code = "61010000";
  form.FormShow(m);
  auto* address = form.findChild<QLineEdit*>("Edit62");
  ASSERT_NE(address, nullptr);
  address->setText("123");
  address->setCursorPosition(0);
  // The window system gives Delete the text DEL.
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
  QApplication::sendEvent(address, &del);
  EXPECT_EQ(address->text(), "23");
}

TEST(ContentForm, OptionLabelStopsAtSixteenBytes) {
  ScriptedOperator op;
  TCnfForm form(op);
  Tobj m = labelMaterial();
  form.FormShow(m);
  auto* grid8 = form.findChild<QTableWidget*>("grid8");
  ASSERT_NE(grid8, nullptr);
  grid8->item(2, 1)->setText("1234567890123456");
  grid8->setCurrentCell(2, 2);
  // With 16 bytes already in row 2's label, a typed x in that row's colour cell is discarded and
  // no cell editor opens.
  QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(grid8, &x);
  EXPECT_EQ(grid8->item(2, 2)->text(), "");  // discarded: no editor opened
  EXPECT_EQ(grid8->findChildren<QLineEdit*>().size(), 0);
}
