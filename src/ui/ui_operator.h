#pragma once
// The operator seam for the windows: message boxes, file dialogs and the
// main window's progress panel.
#include <functional>

#include "base/operator.h"

class QWidget;

class UiOperator : public Operator {
 public:
  explicit UiOperator(QWidget* parent) : parent_(parent) {}

  void message(const QString& text, const QString& caption) override;
  Answer question(const QString& text, const QString& caption, Buttons buttons) override;
  QString openFile(const QString& filter, const QString& folder) override;
  QString saveFile(const QString& filter, const QString& folder, const QString& preset) override;
  void progress(const QString& text, int percent) override;
  void progressHide() override;

  // The progress panel is the main window's; it hands these in.
  std::function<void(const QString&, int)> onProgress;
  std::function<void()> onProgressHide;

 private:
  QWidget* parent_;
};

// "Prj|*.Prg" -> "Prj (*.Prg)": the filter notation of the file dialogs.
QString dialogFilter(const QString& filter);
