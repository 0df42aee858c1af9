#pragma once
// The preview window "预览": a table of register values, editable and
// loadable from a CSV file, and the current page drawn live at the current
// zoom with the variables showing those values.
#include <QDialog>

#include <vector>

#include "app/register_csv.h"

class Editor;
class Operator;
class QLabel;
class QTableWidget;

class TPreviewForm : public QDialog {
  Q_OBJECT

 public:
  TPreviewForm(Editor& editor, Operator& op, QWidget* parent = nullptr);

  QTableWidget* valueGrid() const { return ValueGrid; }
  QLabel* picture() const { return Picture; }
  QLabel* problem() const { return Problem; }

 public slots:
  void LoadClick();    // 读入数值表
  void SaveClick();    // 保存数值表
  void AddClick();     // 增加一行
  void DeleteClick();  // 删除一行
  void FillClick();    // 填入本页寄存器
  // Redraws the page from the table as it stands.
  void Redraw();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The rows that read as registers; the first that does not goes to Problem.
  std::vector<RegisterEntry> readEntries();
  // Adds a row for each of the entries from index `from` on.
  void appendRows(const std::vector<RegisterEntry>& entries, size_t from);

  Editor& editor_;
  Operator& op_;
  QTableWidget* ValueGrid = nullptr;
  QLabel* Picture = nullptr;
  QLabel* Problem = nullptr;
};
