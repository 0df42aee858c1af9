/*
 * Shows the controller card's RS485 ID, baud rate and parity, and passes the entered values to the
 * save callback. The baud and parity boxes are exchanged as list indices, not values. load must
 * run before the dialog is shown. While setBusy(true) is in force, every field and button is
 * disabled and reject does nothing.
 */
#include "ui/tform7.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm7::TForm7(Save save, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::Tool), save_(std::move(save)) {
  setWindowTitle(QStringLiteral("控制卡配置"));
  id = new QLineEdit(QStringLiteral("1"), this);
  btl = new QComboBox(this);
  // The order matters: the card's baud setting is this list's index, so 0 is 19200 and 4 is 1200.
  btl->addItems({"19200", "9600", "4800", "2400", "1200"});
  jyw = new QComboBox(this);
  jyw->addItems({QStringLiteral("无"), QStringLiteral("奇校验"), QStringLiteral("偶校验"),
                 QStringLiteral("置1"), QString()});
  Button1 = new QPushButton(QStringLiteral("保存"), this);
  Button2 = new QPushButton(QStringLiteral("返回"), this);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("RS485设备ID"), id);
  fields->addRow(QStringLiteral("RS485波特率"), btl);
  fields->addRow(QStringLiteral("RS485校验位"), jyw);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
}

void TForm7::load(const SerialConfig& config) {
  id->setText(QString::number(config.id));
  btl->setCurrentIndex(config.baud);
  jyw->setCurrentIndex(config.parity);
  // Kept so that Button1Click can send back a parity that matches no item in the list.
  readParity_ = config.parity;
}

void TForm7::Button1Click() {
  // A parity the list does not hold shows no item; it goes back to the card unchanged.
  const int parity = jyw->currentIndex() >= 0 ? jyw->currentIndex() : readParity_;
  // Any outcome other than NotOpened closes the dialog as accepted, including a failed write.
  if (save_(id->text(), btl->currentIndex(), parity) != SaveOutcome::NotOpened) accept();
}

void TForm7::Button2Click() { reject(); }

void TForm7::setBusy(bool busy) {
  busy_ = busy;
  for (QWidget* w : std::initializer_list<QWidget*>{id, btl, jyw, Button1, Button2}) w->setEnabled(!busy);
}

void TForm7::reject() {
  if (!busy_) QDialog::reject();
}
