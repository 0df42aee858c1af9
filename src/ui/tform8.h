#pragma once
// The variable table window "变量表": the project's variable materials with
// their register addresses, and the export of that table as a text file.
#include <QDialog>

#include <functional>
#include <vector>

#include "app/variable_table.h"

class Operator;
class QTableWidget;

class TForm8 : public QDialog {
  Q_OBJECT

 public:
  // `materials` gives the project's materials in stacking order at each showing.
  TForm8(Operator& op, QString programFolder,
         std::function<std::vector<const Tobj*>()> materials, QWidget* parent = nullptr);

  // `FormShow`: refills the list. Run by every showing.
  void FormShow();
  QTableWidget* list() const { return List_; }
  // The columns' current widths in pixels.
  QList<int> columnWidths() const;

 public slots:
  void Button1Click();  // 返回
  void Button2Click();  // 导出变量表
  void Button3Click();  // 导出寄存器表

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Operator& op_;
  QString programFolder_;
  std::function<std::vector<const Tobj*>()> materials_;
  std::vector<vartable::Row> rows_;
  QTableWidget* List_ = nullptr;
};
