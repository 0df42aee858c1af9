/*
 * Shows the current page as it would look with chosen register values, taken from an editable
 * three-column table of element, address and value. Every redraw goes through readEntries: it
 * parses each row with registerEntry, keeps the rows that read, and puts the first failing row's
 * reason in Problem. Redraw passes those values to previewPage along with the editor's canvas,
 * current page and zoom. appendRows fills rows with the grid's signals blocked, so each caller
 * redraws itself afterwards, while a hand edit fires cellChanged and redraws at once. The editor's
 * canvasChanged also redraws, but only while the dialog is visible.
 */
#include "ui/tpreviewform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/editor.h"
#include "base/operator.h"
#include "base/text_file.h"
#include "app/value_preview.h"

namespace {

// Written without '|', so dialogFilter returns it unchanged as the dialog's filter.
const QString kCsvFilter = QStringLiteral("CSV文件 (*.csv)");

// A cell nobody has filled has no item; it reads as an empty string, so registerEntry sees a blank
// cell rather than a null item.
QString cellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

}  // namespace

TPreviewForm::TPreviewForm(Editor& editor, Operator& op, QWidget* parent)
    : QDialog(parent, Qt::Tool), editor_(editor), op_(op) {
  setWindowTitle(QStringLiteral("预览"));
  resize(900, 480);

  ValueGrid = new QTableWidget(0, 3, this);
  ValueGrid->setObjectName(QStringLiteral("ValueGrid"));
  ValueGrid->setHorizontalHeaderLabels({QStringLiteral("软元件"), QStringLiteral("地址"), QStringLiteral("数值")});
  ValueGrid->verticalHeader()->hide();
  ValueGrid->verticalHeader()->setDefaultSectionSize(20);
  ValueGrid->setColumnWidth(0, 56);
  ValueGrid->setColumnWidth(1, 70);
  ValueGrid->setColumnWidth(2, 80);
  ValueGrid->setFixedWidth(230);
  ValueGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Any cell change, typed or set by setText, redraws and re-reads the whole table; appendRows
  // blocks this signal while it builds rows.
  connect(ValueGrid, &QTableWidget::cellChanged, this, &TPreviewForm::Redraw);

  Problem = new QLabel(this);
  Problem->setObjectName(QStringLiteral("Problem"));
  Problem->setStyleSheet(QStringLiteral("color: #c00000"));
  Problem->setWordWrap(true);

  Picture = new QLabel(this);
  Picture->setObjectName(QStringLiteral("Picture"));
  Picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(Picture);
  scroll->setWidgetResizable(true);
  scroll->setBackgroundRole(QPalette::Dark);

  // With auto-default off, pressing Enter while editing a cell does not trigger one of these
  // buttons.
  auto button = [this](const QString& caption, auto handler) {
    auto* b = new QPushButton(caption, this);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(button(QStringLiteral("读入数值表"), &TPreviewForm::LoadClick));
  buttons->addWidget(button(QStringLiteral("保存数值表"), &TPreviewForm::SaveClick));
  buttons->addWidget(button(QStringLiteral("填入本页寄存器"), &TPreviewForm::FillClick));
  buttons->addWidget(button(QStringLiteral("增加一行"), &TPreviewForm::AddClick));
  buttons->addWidget(button(QStringLiteral("删除一行"), &TPreviewForm::DeleteClick));
  buttons->addStretch();
  buttons->addWidget(button(QStringLiteral("返回"), &TPreviewForm::close));

  auto* body = new QHBoxLayout;
  body->addWidget(ValueGrid);
  body->addWidget(scroll, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(Problem);
  layout->addLayout(buttons);

  // A hidden dialog skips the redraw; showEvent redraws when it opens again.
  connect(&editor_, &Editor::canvasChanged, this, [this] {
    if (isVisible()) Redraw();
  });
}

void TPreviewForm::showEvent(QShowEvent* event) {
  // Only an empty table is filled from the page, so a table that was loaded or edited survives
  // closing and reopening.
  if (ValueGrid->rowCount() == 0) FillClick();
  Redraw();
  QDialog::showEvent(event);
}

std::vector<RegisterEntry> TPreviewForm::readEntries() {
  std::vector<RegisterEntry> out;
  QString firstProblem;
  for (int row = 0; row < ValueGrid->rowCount(); ++row) {
    QString problem;
    const auto entry = registerEntry(cellText(ValueGrid, row, 0), cellText(ValueGrid, row, 1),
                                     cellText(ValueGrid, row, 2), &problem);
    // A row that fails is left out but does not stop the rest. Only the first problem is kept,
    // numbered from 1: for example "Q" in the second row gives "第 2 行：" followed by the reason.
    if (entry) out.push_back(*entry);
    else if (firstProblem.isEmpty()) firstProblem = QStringLiteral("第 %1 行：%2").arg(row + 1).arg(problem);
  }
  // Set on every read, so the message clears once all rows read again.
  Problem->setText(firstProblem);
  return out;
}

void TPreviewForm::appendRows(const std::vector<RegisterEntry>& entries, size_t from) {
  // Without the blocker, each setItem would fire cellChanged and redraw from a half-built row,
  // putting that row's problem in Problem.
  const QSignalBlocker quiet(ValueGrid);
  for (size_t i = from; i < entries.size(); ++i) {
    const RegisterEntry& e = entries[i];
    const int row = ValueGrid->rowCount();
    ValueGrid->insertRow(row);
    ValueGrid->setItem(row, 0, new QTableWidgetItem(elementLetter(e.element)));
    ValueGrid->setItem(row, 1, new QTableWidgetItem(QString::number(e.address)));
    ValueGrid->setItem(row, 2, new QTableWidgetItem(QString::number(e.value)));
  }
}

void TPreviewForm::Redraw() {
  // The image follows the editor's zoom, so zooming the editor out from 2 to 1 halves the picture.
  const QImage page = previewPage(downloadProjectOf(editor_.canvas, editor_.pageCount),
                                  editor_.canvas.currentPage, editor_.canvas.zoom,
                                  registerValuesOf(readEntries()));
  Picture->setPixmap(QPixmap::fromImage(page));
  setWindowTitle(QStringLiteral("预览 - 显示页 %1").arg(editor_.canvas.currentPage));
}

void TPreviewForm::LoadClick() {
  const QString path = op_.openFile(kCsvFilter, editor_.programFolder);
  // A cancelled dialog returns an empty path and leaves the table as it was.
  if (path.isEmpty()) return;
  const RegisterTable table = loadRegisterCsv(path);
  // On a load error the message is shown and the current table is kept.
  if (!table.error.isEmpty()) {
    op_.message(table.error, kErrorCaption);
    return;
  }
  // Loading replaces the table rather than appending to it.
  ValueGrid->setRowCount(0);
  appendRows(table.entries, 0);
  Redraw();
}

void TPreviewForm::SaveClick() {
  const QString path = op_.saveFile(kCsvFilter, editor_.programFolder, QStringLiteral("values.csv"));
  if (path.isEmpty()) return;
  // The file is written from readEntries, so rows that do not read are left out of it.
  const QString error = textfile::writeLines(path, registerCsvLines(readEntries()));
  if (!error.isEmpty()) op_.message(error, kErrorCaption);
}

void TPreviewForm::AddClick() {
  appendRows({RegisterEntry{}}, 0);
  // The cursor goes to the new row's address column.
  ValueGrid->setCurrentCell(ValueGrid->rowCount() - 1, 1);
  Redraw();
}

void TPreviewForm::DeleteClick() {
  const int row = ValueGrid->currentRow();
  // With no current row, currentRow is -1 and nothing is removed.
  if (row < 0) return;
  ValueGrid->removeRow(row);
  Redraw();
}

void TPreviewForm::FillClick() {
  // The result of withPageRegisters is appended from index named.size() on, so that many leading
  // entries are taken as already shown. Rows that do not read are not in named and stay in place.
  // A page register whose row has become unreadable therefore comes back as a new row.
  const std::vector<RegisterEntry> named = readEntries();
  appendRows(withPageRegisters(named, downloadProjectOf(editor_.canvas, editor_.pageCount),
                               editor_.canvas.currentPage),
             named.size());
  Redraw();
}
