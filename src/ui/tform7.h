#pragma once
// "控制卡配置": the controller card's RS485 settings, shown after a good read
// and written back by "保存" through the core.
#include <QDialog>

#include <functional>

#include "link/card_config.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class TForm7 : public QDialog {
 public:
  // save writes (id text, baud index, parity index) to the card and says how
  // it went; the dialog stays open only when the link did not open.
  using Save = std::function<SaveOutcome(const QString& idText, int baud, int parity)>;

  explicit TForm7(Save save, QWidget* parent = nullptr);

  // The values read from the card, before exec().
  void load(const SerialConfig& config);

  QLineEdit* id;
  QComboBox* btl;
  QComboBox* jyw;
  QPushButton* Button1;
  QPushButton* Button2;

  void Button1Click();
  void Button2Click();
  // While a save runs the fields and buttons wait, and Escape does not close.
  void setBusy(bool busy);
  void reject() override;

 private:
  bool busy_ = false;
  Save save_;
  int readParity_ = 0;
};
