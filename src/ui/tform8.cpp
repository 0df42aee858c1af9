/*
 * Lists one row per entry that vartable::rows builds from the project's materials, and exports
 * either that table or a register map into programFolder_. Each showing reruns FormShow, which
 * asks the materials callback afresh and replaces rows_. The variable export writes rows_ as last
 * filled, together with the columns' current widths. The register map export asks the callback
 * again instead of reusing rows_.
 */
#include "ui/tform8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/register_map.h"
#include "base/gbk.h"

TForm8::TForm8(Operator& op, QString programFolder,
               std::function<std::vector<const Tobj*>()> materials, QWidget* parent)
    : QDialog(parent),
      op_(op),
      programFolder_(std::move(programFolder)),
      materials_(std::move(materials)) {
  setWindowTitle(QStringLiteral("变量表"));
  setWindowFlags(windowFlags() | Qt::Tool);
  // Fixed size, so the window cannot be resized; column widths are the only layout the user can
  // change.
  setFixedSize(744, 747);

  List_ = new QTableWidget(0, vartable::kColumns);
  List_->setObjectName(QStringLiteral("List"));
  QStringList captions;
  // Captions arrive as GBK bytes and are decoded for the header.
  for (const QByteArray& caption : vartable::captions()) captions << gbk::decode(caption);
  List_->setHorizontalHeaderLabels(captions);
  const QList<int> widths = vartable::initialWidths();
  for (int k = 0; k < vartable::kColumns; ++k) List_->setColumnWidth(k, widths[k]);
  List_->horizontalHeader()->setStretchLastSection(false);
  List_->verticalHeader()->hide();
  List_->verticalHeader()->setDefaultSectionSize(20);
  List_->setShowGrid(true);
  List_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Extended selection allows several rows to be marked at once; nothing is editable.
  List_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List_->setEditTriggers(QAbstractItemView::NoEditTriggers);

  auto* back = new QPushButton(QStringLiteral("返回"));
  auto* exportButton = new QPushButton(QStringLiteral("导出变量表"));
  auto* mapButton = new QPushButton(QStringLiteral("导出寄存器表"));
  mapButton->setObjectName(QStringLiteral("Button3"));
  mapButton->setAutoDefault(false);
  connect(mapButton, &QPushButton::clicked, this, &TForm8::Button3Click);
  // Enter in the list must not start an export.
  back->setAutoDefault(false);
  exportButton->setAutoDefault(false);
  connect(back, &QPushButton::clicked, this, &TForm8::Button1Click);
  connect(exportButton, &QPushButton::clicked, this, &TForm8::Button2Click);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(mapButton);
  buttons->addWidget(exportButton);
  buttons->addWidget(back);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List_);
  layout->addLayout(buttons);
}

void TForm8::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TForm8::FormShow() {
  // An empty callback yields an empty table instead of a call through an empty std::function.
  rows_ = vartable::rows(materials_ ? materials_() : std::vector<const Tobj*>{});
  // Clearing first deletes the previous showing's items before the new rows are filled.
  List_->setRowCount(0);
  List_->setRowCount(static_cast<int>(rows_.size()));
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    for (int k = 0; k < vartable::kColumns; ++k)
      List_->setItem(r, k, new QTableWidgetItem(gbk::decode(rows_[r][k])));
  }
}

QList<int> TForm8::columnWidths() const {
  QList<int> widths;
  for (int k = 0; k < vartable::kColumns; ++k) widths << List_->columnWidth(k);
  return widths;
}

void TForm8::Button1Click() { close(); }

// Columns the user resized are exported at their widths at the moment of the click.
void TForm8::Button2Click() { vartable::exportTable(op_, programFolder_, rows_, columnWidths()); }

void TForm8::Button3Click() {
  // The materials are fetched again here, so the map reflects the project at the time of the
  // click.
  registermap::exportMap(op_, programFolder_, materials_ ? materials_() : std::vector<const Tobj*>{});
}
