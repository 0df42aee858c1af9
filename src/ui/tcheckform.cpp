/*
 * Runs the design check over the editor's pages and lists each finding in a read-only five-column
 * table of kind, material, page, description and dot count. Each showing of the window and each
 * press of 重新检查 goes through CheckClick, which replaces findings_ and rebuilds every row from it
 * in order. A row click hands the finding with the same index to goToFinding. That lookup relies
 * on row index and findings_ index staying equal, and nothing here enables sorting.
 */
#include "ui/tcheckform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/check_target.h"
#include "app/editor.h"
#include "base/gbk.h"

TCheckForm::TCheckForm(Editor& editor, QWidget* parent) : QDialog(parent, Qt::Tool), editor_(editor) {
  setWindowTitle(QStringLiteral("检查"));
  resize(820, 360);

  List = new QTableWidget(0, 5, this);
  List->setObjectName(QStringLiteral("List"));
  List->setHorizontalHeaderLabels({QStringLiteral("类型"), QStringLiteral("素材"), QStringLiteral("显示页"),
                                   QStringLiteral("说明"), QStringLiteral("点数")});
  // Widths in pixels for the five columns; the last column also stretches to fill the table.
  const int widths[] = {80, 90, 50, 480, 50};
  for (int k = 0; k < 5; ++k) List->setColumnWidth(k, widths[k]);
  List->horizontalHeader()->setStretchLastSection(true);
  List->verticalHeader()->hide();
  List->verticalHeader()->setDefaultSectionSize(20);
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The column is ignored because selecting any cell selects its whole row.
  connect(List, &QTableWidget::cellClicked, this, [this](int row, int) { ListClick(row); });

  auto* again = new QPushButton(QStringLiteral("重新检查"), this);
  auto* back = new QPushButton(QStringLiteral("返回"), this);
  // With autoDefault off, Enter in the list does not press either button.
  again->setAutoDefault(false);
  back->setAutoDefault(false);
  connect(again, &QPushButton::clicked, this, &TCheckForm::CheckClick);
  connect(back, &QPushButton::clicked, this, &TCheckForm::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(again);
  buttons->addWidget(back);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List);
  layout->addLayout(buttons);
}

// The check runs before the base showEvent, so the table already holds the fresh findings when the
// window first paints.
void TCheckForm::showEvent(QShowEvent* event) {
  CheckClick();
  QDialog::showEvent(event);
}

void TCheckForm::CheckClick() {
  findings_ = checkDesign(downloadProjectOf(editor_.canvas, editor_.pageCount));
  // Dropping to zero rows first deletes every old item before the new row count is set.
  List->setRowCount(0);
  List->setRowCount(static_cast<int>(findings_.size()));
  for (int row = 0; row < static_cast<int>(findings_.size()); ++row) {
    const Finding& f = findings_[row];
    // The material name is stored as GBK bytes and decoded for display; a finding without a dot
    // count leaves its last cell empty.
    const QStringList cells{findingKindCaption(f.kind), gbk::decode(f.material), QString::number(f.page),
                            f.what, f.dots ? QString::number(*f.dots) : QString()};
    for (int k = 0; k < cells.size(); ++k) {
      auto* item = new QTableWidgetItem(cells[k]);
      // Findings for which showsWrongly() is false are drawn in dark grey.
      if (!f.showsWrongly()) item->setForeground(Qt::darkGray);
      List->setItem(row, k, item);
    }
  }
}

void TCheckForm::ListClick(int row) {
  // Guards against row indices outside findings_, such as -1.
  if (row < 0 || row >= static_cast<int>(findings_.size())) return;
  goToFinding(editor_, findings_[row]);
}
