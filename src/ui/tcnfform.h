#pragma once
// The material content dialog "对象内容": one tab per kind, of which only the
// material's own is shown. The fields are read and written by the content
// core; this window only carries them.
#include <QDialog>

#include "properties/content_dialog.h"

class Operator;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

class TCnfForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCnfForm(Operator& op, QWidget* parent = nullptr);

  // Fills the dialog from the material and runs it modally; on "确定" the
  // material's lock, content text and property code are rewritten. Returns
  // whether it was confirmed; shown() then tells where the grid shows the new
  // content text. The caller marks the project modified and re-renders.
  bool editMaterial(Tobj& material, const QString& pictureFolder);
  const content::ContentShown& shown() const { return shown_; }

  // `FormShow`: fills the widgets from the material; the tab shown, or -1.
  int FormShow(const Tobj& material);
  // The widgets' state, and setting it.
  ContentFields fields() const;
  void setFields(const ContentFields& fields);
  int currentTab() const;

 public slots:
  void Button1Click();
  void Button2Click();
  void etbClick();
  void cbox81Change(int countIndex);
  void grid8DblClick();

 private:
  QWidget* buildTextTab();
  QWidget* buildTableTab();
  QWidget* buildPictureTab();
  QWidget* buildTimeTab();
  QWidget* buildCharacterTab();
  QWidget* buildNumericTab();
  QWidget* buildLabelTab();
  QWidget* buildBorderTab();
  void setOptionRows(const QList<OptionRow>& rows);
  QList<OptionRow> optionRows() const;

  Operator& op_;
  Tobj* material_ = nullptr;
  QByteArray storedCode_;  // entries past the rows shown, when the count grows
  QString pictureFolder_;
  content::ContentShown shown_;

  QTabWidget* tabs_ = nullptr;
  QCheckBox* lockBox_ = nullptr;
  QLineEdit* text_ = nullptr;
  QLineEdit* columns_ = nullptr;
  QLineEdit* rows_ = nullptr;
  QLineEdit* pictureFile_ = nullptr;
  QComboBox* timeType_ = nullptr;
  QComboBox* timeFormat_ = nullptr;
  QLineEdit* charDisplay_ = nullptr;
  QLineEdit* charAddress_ = nullptr;
  QLineEdit* charByteCount_ = nullptr;
  QComboBox* charSoft_ = nullptr;
  QLineEdit* numDisplay_ = nullptr;
  QComboBox* numType_ = nullptr;
  QComboBox* numAlign_ = nullptr;
  QComboBox* numDecimals_ = nullptr;
  QLineEdit* numAddress_ = nullptr;
  QComboBox* numSoft_ = nullptr;
  QLineEdit* labelDisplay_ = nullptr;
  QLineEdit* labelAddress_ = nullptr;
  QComboBox* cbox81_ = nullptr;
  QComboBox* labelSoft_ = nullptr;
  QTableWidget* grid8_ = nullptr;
  QComboBox* borderSide_ = nullptr;
  QComboBox* borderStyle_ = nullptr;
  QLineEdit* borderAddress_ = nullptr;
};
