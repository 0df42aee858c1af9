#include "ui/ui_operator.h"

#include <QFileDialog>
#include <QMessageBox>

QString dialogFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    out.append(QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]));
  }
  return out.isEmpty() ? filter : out.join(QStringLiteral(";;"));
}

void UiOperator::message(const QString& text, const QString& caption) {
  QMessageBox::information(parent_, caption, text, QMessageBox::Ok);
}

Answer UiOperator::question(const QString& text, const QString& caption, Buttons buttons) {
  if (buttons == Buttons::OkCancel) {
    const auto b = QMessageBox::question(parent_, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                                         QMessageBox::Ok);
    return b == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
  }
  const auto b = QMessageBox::question(parent_, caption, text,
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                       QMessageBox::Yes);
  if (b == QMessageBox::Yes) return Answer::Yes;
  if (b == QMessageBox::No) return Answer::No;
  return Answer::Cancel;
}

QString UiOperator::openFile(const QString& filter, const QString& folder) {
  return QFileDialog::getOpenFileName(parent_, QString(), folder, dialogFilter(filter));
}

QString UiOperator::saveFile(const QString& filter, const QString& folder, const QString& preset) {
  // The overwrite question is the editor's own.
  return QFileDialog::getSaveFileName(parent_, QString(), preset.isEmpty() ? folder : folder + preset,
                                      dialogFilter(filter), nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

void UiOperator::progress(const QString& text, int percent) {
  if (onProgress) onProgress(text, percent);
}

void UiOperator::progressHide() {
  if (onProgressHide) onProgressHide();
}
