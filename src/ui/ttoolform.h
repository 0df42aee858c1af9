#pragma once
// The tool window `TToolForm` "工具栏": the position locks of materials.
#include <QDialog>

class Editor;

class TToolForm : public QDialog {
  Q_OBJECT

 public:
  TToolForm(Editor& editor, QWidget* parent = nullptr);

  void Button5Click();  // lock current
  void Button6Click();  // unlock current
  void Button3Click();  // lock all
  void Button4Click();  // unlock all

 private:
  Editor& editor_;
};
