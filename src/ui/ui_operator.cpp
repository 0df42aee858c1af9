/*
 * Implements Operator with Qt message boxes and file dialogs, all parented to the widget given at
 * construction. Progress calls are forwarded to callbacks that the main window installs, and they
 * do nothing while unset. File filters arrive as "name|pattern" pairs and dialogFilter turns them
 * into the dialogs' own notation.
 */
#include "ui/ui_operator.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

// Takes the pieces two at a time: "Prj|*.Prg|CSV|*.csv" gives "Prj (*.Prg);;CSV (*.csv)". An odd
// last piece is dropped. A string with no '|' yields no pair and is returned as it is.
QString dialogFilter(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    out.append(QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]));
  }
  return out.isEmpty() ? filter : out.join(QStringLiteral(";;"));
}

namespace {

// Room the title bar needs beside its text: the window icon and the buttons.
constexpr int kTitleBarExtra = 140;

// A message box sizes itself to its text; a longer caption would be cut off
// in the title bar, so the box is made wide enough to show it whole.
QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton preset) {
  QMessageBox box(icon, caption, text, buttons, parent);
  box.setDefaultButton(preset);
  QFont titleFont = box.font();
  titleFont.setBold(true);
  // The width is measured in a bold version of the box's font, plus the room for the icon and
  // buttons.
  const int width = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarExtra;
  // A zero-height spacer spanning a new last row forces the grid to at least that width. If the
  // layout is not a grid, the box keeps its own size.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0,
                  1, grid->columnCount());
  }
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void UiOperator::message(const QString& text, const QString& caption) {
  // The icon follows the caption: captions that isFailureCaption accepts get the critical icon,
  // all others the information icon.
  ask(parent_, isFailureCaption(caption) ? QMessageBox::Critical : QMessageBox::Information, caption, text,
      QMessageBox::Ok, QMessageBox::Ok);
}

Answer UiOperator::question(const QString& text, const QString& caption, Buttons buttons) {
  if (buttons == Buttons::OkCancel) {
    const auto b = ask(parent_, QMessageBox::Question, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                       QMessageBox::Ok);
    // Anything but Ok, including closing the box, counts as Cancel.
    return b == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
  }
  const auto b = ask(parent_, QMessageBox::Question, caption, text,
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  // Yes is the default button; any result other than Yes or No falls through to Cancel.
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
  // Before the main window sets onProgress, progress reports are dropped.
  if (onProgress) onProgress(text, percent);
}

void UiOperator::progressHide() {
  if (onProgressHide) onProgressHide();
}
