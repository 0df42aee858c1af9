// Keys that edit: in the property grid's value editor and in the content
// dialog's number fields, typed and pasted text pass the same character
// filter, and the editing keys do what they do in any text field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "properties/insert_filter.h"
#include "properties/property_grid.h"
#include "support/loaded_editor.h"
#include "ui/property_grid_view.h"
#include "ui/tcnfform.h"

namespace {

// One key or one paste.
struct Stroke {
  // Kind selects what play() uses: text for Type and Paste, key and modifiers for Key.
  enum Kind { Type, Key, Paste } kind;
  const char* text = "";  // typed, or put on the clipboard and pasted with Ctrl+V
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

Stroke type(const char* text) { return {Stroke::Type, text}; }
Stroke key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Stroke::Key, "", k, m}; }
Stroke paste(const char* text) { return {Stroke::Paste, text}; }

// Plays the strokes in order on the field. A paste first replaces the clipboard text and then
// sends Ctrl+V, so the field's own paste handling and its filter both apply.
void play(QWidget* field, const std::vector<Stroke>& strokes) {
  for (const Stroke& s : strokes) {
    switch (s.kind) {
      case Stroke::Type:
        QTest::keyClicks(field, QString::fromUtf8(s.text));
        break;
      case Stroke::Key:
        QTest::keyClick(field, s.key, s.modifiers);
        break;
      case Stroke::Paste:
        QGuiApplication::clipboard()->setText(QString::fromUtf8(s.text));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    }
  }
}

struct KeyCase {
  const char* name;
  const char* code;   // the material's property code: which tab the dialog shows
  const char* field;  // object name of the field; "et" for the grid's value editor
  const char* start;  // the field's text before the keys
  std::vector<Stroke> strokes;
  const char* kept;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class EditingKeys : public LoadedEditorTest, public ::testing::WithParamInterface<KeyCase> {};

// The grid's editor on "X坐标" of a text at X 12, or a dialog field.
TEST_P(EditingKeys, LeaveTheTextAFieldShouldHold) {
  const KeyCase& c = GetParam();
  QLineEdit* field = nullptr;
  PropertyGrid grid(editor);
  PropertyGridView view(grid);
  ScriptedOperator dialogOp;
  TCnfForm form(dialogOp);
  Tobj m;
  // "et" selects the grid editor: load a one-text project, select the text, click the tree to fill
  // the grid, and open the editor on row 2. Otherwise the dialog is shown for the code, and the
  // field found by object name gets the start text.
  if (QByteArray(c.field) == "et") {
    load("1,128,64,0,1", {{1, "字符1", 12, 0, 48, 16, "a", "1101"}});
    editor.tree.select(editor.tree.nodeOf(material("字符1")));
    editor.treeClick();
    grid.currentRow = 2;
    grid.ToEtClick();
    field = view.et->lineEdit();
  } else {
    m.code = c.code;
    form.FormShow(m);
    field = form.findChild<QLineEdit*>(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    field->setText(QString::fromUtf8(c.start));
  }
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(field->text(), QString::fromUtf8(c.start));
  // Putting the cursor at the end makes typed and pasted text append. For example, "12" followed
  // by "a3-b4" ends as "1234".
  field->setCursorPosition(static_cast<int>(field->text().size()));
  play(field, c.strokes);
  EXPECT_EQ(field->text(), QString::fromUtf8(c.kept));
}

// Traced results: the grid keeps only digits, and Escape after "199" brings back "12". Edit91
// drops ',' and '-', so "1a2,-3" leaves "123". Edit2 keeps ',' but drops ';'. Edit21 drops ';' and
// spaces. Edit71 keeps '-' and '.' but drops 'e'. Edit1 takes everything.
INSTANTIATE_TEST_SUITE_P(
    GridAndDialog, EditingKeys,
    ::testing::Values(
        KeyCase{"GridDigitsOnly", "", "et", "12", {type("a3-b4")}, "1234"},
        KeyCase{"GridBackspace", "", "et", "12", {type("7"), key(Qt::Key_Backspace), key(Qt::Key_Backspace)}, "1"},
        KeyCase{"GridSelectAllAndType", "", "et", "12", {key(Qt::Key_A, Qt::ControlModifier), type("40")}, "40"},
        KeyCase{"GridPasteIsFiltered", "", "et", "12", {paste("x3 y4")}, "1234"},
        KeyCase{"GridPasteOfNoDigitKeepsTheSelection", "", "et", "12",
                {key(Qt::Key_A, Qt::ControlModifier), paste("abc")}, "12"},
        KeyCase{"GridCopyThenPaste", "", "et", "12",
                {key(Qt::Key_A, Qt::ControlModifier), key(Qt::Key_C, Qt::ControlModifier), key(Qt::Key_End),
                 key(Qt::Key_V, Qt::ControlModifier)},
                "1212"},
        KeyCase{"GridUndo", "", "et", "12", {type("5"), key(Qt::Key_Z, Qt::ControlModifier)}, "12"},
        KeyCase{"GridEscapeRestoresTheShownValue", "", "et", "12",
                {key(Qt::Key_Backspace), type("99"), key(Qt::Key_Escape)}, "12"},
        KeyCase{"AddressBackspace", "61010000", "Edit62", "", {type("1a2"), key(Qt::Key_Backspace)}, "1"},
        KeyCase{"AddressPaste", "61010000", "Edit62", "5", {paste("D100")}, "5100"},
        KeyCase{"AddressSelectAll", "61010000", "Edit62", "510", {key(Qt::Key_A, Qt::ControlModifier), type("7")}, "7"},
        KeyCase{"ByteCountUndo", "61010000", "Edit63", "4", {type("8"), key(Qt::Key_Z, Qt::ControlModifier)}, "4"},
        KeyCase{"BorderAddress", "92100000", "Edit91", "", {type("1a2,-3"), key(Qt::Key_Backspace)}, "12"},
        KeyCase{"ColumnsTakeCommas", "22100000", "Edit2", "", {type("10,x20;"), key(Qt::Key_Backspace)}, "10,2"},
        KeyCase{"RowsPaste", "22100000", "Edit21", "", {paste("8; 8; 9")}, "889"},
        KeyCase{"NumericDisplay", "71010000", "Edit71", "", {type("-1.5e"), key(Qt::Key_Backspace)}, "-1."},
        KeyCase{"NumericDisplayPaste", "71010000", "Edit71", "", {paste("x-2.50V")}, "-2.50"},
        KeyCase{"TextTakesEverything", "11010000", "Edit1", "", {type("a,b"), key(Qt::Key_Backspace)}, "a,"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Content set before the dialog shows is not filtered, so "12.5V" keeps its letter. Typed
// characters are filtered, so "x7" at position 0 inserts only "7".
TEST(EditingKeysFill, WhatTheDialogShowsIsNotFiltered) {
  ScriptedOperator op;
  TCnfForm form(op);
  Tobj m;
  m.code = "71010000";
  m.content = "12.5V";
  form.FormShow(m);
  auto* display = form.findChild<QLineEdit*>("Edit71");
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->text(), "12.5V");
  display->setCursorPosition(0);
  QTest::keyClicks(display, "x7");
  EXPECT_EQ(display->text(), "712.5V");
}

TEST(EditingKeysFill, FilterDropsOnlyWhatCameIn) {
  // trust marks text that is already present. validate then drops only the inserted non-digits: of
  // the "x9y" between "1" and "2" only "9" stays, and the trusted "a" survives. The cursor at 5
  // moves back by the two dropped characters, to 3.
  InsertFilter digits([](QChar c) { return c.isDigit(); });
  digits.trust("a12");
  QString input = "a1x9y2";  // "x9y" pasted between "1" and "2", the cursor behind it
  int pos = 5;
  EXPECT_EQ(digits.validate(input, pos), QValidator::Acceptable);
  EXPECT_EQ(input, "a192");
  EXPECT_EQ(pos, 3);
}

class GridEditorKeys : public LoadedEditorTest {};

TEST_F(GridEditorKeys, EscapeAppliesNothingAndEnterApplies) {
  load("1,128,64,0,1", {{1, "字符1", 12, 0, 48, 16, "a", "1101"}});
  PropertyGrid grid(editor);
  PropertyGridView view(grid);
  editor.tree.select(editor.tree.nodeOf(material("字符1")));
  editor.treeClick();
  grid.currentRow = 2;
  grid.ToEtClick();
  grid.etEnter();
  QLineEdit* et = view.et->lineEdit();
  // "7" makes "127". Escape restores the shown value, and etExit then applies nothing, so x stays
  // 12 and the project stays unmodified.
  QTest::keyClicks(et, "7");
  QTest::keyClick(et, Qt::Key_Escape);
  grid.etExit();  // the focus leaves
  EXPECT_EQ(material("字符1")->x, 12);
  EXPECT_FALSE(editor.modified());
  // After Escape the text is "12" again, so "3" makes "123" and Return applies it to x.
  QTest::keyClicks(et, "3");
  QTest::keyClick(et, Qt::Key_Return);
  EXPECT_EQ(material("字符1")->x, 123);
}

// Enter confirms the dialog from every field.

struct EnterCase {
  const char* name;
  const char* code;
  const char* field;  // object name, or the caption of a button or check box
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

class EnterConfirms : public ::testing::TestWithParam<EnterCase> {};

// Looks the field up by object name first. Failing that, it takes a visible button or check box
// whose caption equals the text.
QWidget* fieldOf(TCnfForm& form, const char* field) {
  if (QWidget* w = form.findChild<QWidget*>(field)) return w;
  for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
    if (b->text() == QString::fromUtf8(field) && b->isVisible()) return b;
  return nullptr;
}

TEST_P(EnterConfirms, FromTheField) {
  const EnterCase& c = GetParam();
  ScriptedOperator op;
  TCnfForm form(op);
  Tobj m;
  m.code = c.code;
  m.content = "abc";
  m.rowCount = 9;
  bool found = false;
  // Runs once editMaterial's dialog loop starts. It focuses the field and presses Return. If the
  // dialog is still open, reject() closes it, so editMaterial returns false instead of waiting for
  // input.
  QTimer::singleShot(0, &form, [&] {
    QWidget* w = fieldOf(form, c.field);
    found = w != nullptr;
    if (w) {
      w->setFocus();
      QTest::keyClick(w, Qt::Key_Return);
    }
    if (form.isVisible()) form.reject();
  });
  EXPECT_TRUE(form.editMaterial(m, "/tmp/")) << "Enter did not confirm";
  EXPECT_TRUE(found) << c.field;
  // No operator call may occur, so Enter on the "***" button must confirm the dialog rather than
  // open the picture chooser.
  EXPECT_TRUE(op.calls.isEmpty()) << "the picture chooser opened";
}

INSTANTIATE_TEST_SUITE_P(
    ContentDialog, EnterConfirms,
    ::testing::Values(EnterCase{"Text", "11010000", "Edit1"}, EnterCase{"Columns", "22100000", "Edit2"},
                      EnterCase{"Rows", "22100000", "Edit21"},
                      EnterCase{"PictureChooserButton", "30000000", "***"},
                      EnterCase{"PictureFile", "30000000", "Edit3"},
                      EnterCase{"CharacterAddress", "61010000", "Edit62"},
                      EnterCase{"CharacterByteCount", "61010000", "Edit63"},
                      EnterCase{"NumericDisplay", "71010000", "Edit71"},
                      EnterCase{"LabelAddress", "81010000", "Edit82"},
                      EnterCase{"LabelOptionCount", "81010000", "cbox81"},
                      EnterCase{"LabelOptionTable", "81010000", "grid8"},
                      EnterCase{"BorderAddress", "92100000", "Edit91"},
                      EnterCase{"LockBox", "11010000", "锁定位置"}),
    [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.name); });

}  // namespace
