#pragma once
// The check window "检查": the findings of the design check; a click on one
// selects its material (or its empty page) in the editor.
#include <QDialog>

#include <vector>

#include "app/design_check.h"

class Editor;
class QTableWidget;

class TCheckForm : public QDialog {
  Q_OBJECT

 public:
  explicit TCheckForm(Editor& editor, QWidget* parent = nullptr);

  QTableWidget* list() const { return List; }
  const std::vector<Finding>& findings() const { return findings_; }

 public slots:
  void CheckClick();  // 重新检查: runs the check and lists the findings
  void ListClick(int row);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Editor& editor_;
  std::vector<Finding> findings_;
  QTableWidget* List = nullptr;
};
