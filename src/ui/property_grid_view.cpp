/*
 * Shows the PropertyGrid's rows in a two-column table and lays its editors over the current value
 * cell. et is a combo box, either a drop-down list or digit-filtered free text. etr is a read-only
 * field, with etb beside it for dialog rows. Each changed signal runs refresh, which copies the
 * rows and shows the editor that matches shown(). Presses, keys and focus changes on these widgets
 * become the grid's calls.
 */
#include "ui/property_grid_view.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>

#include "properties/insert_filter.h"
#include "properties/property_grid.h"

PropertyGridView::PropertyGridView(PropertyGrid& grid, QWidget* parent)
    : QTableWidget(0, 2, parent), grid_(grid) {
  setObjectName(QStringLiteral("ved"));
  setHorizontalHeaderLabels({QStringLiteral(" 对象属性"), QStringLiteral(" 值")});
  verticalHeader()->setVisible(false);
  // Rows and the header are one pitch tall, so a y measured from the header top divides into row
  // numbers as vedMouseDown expects.
  verticalHeader()->setMinimumSectionSize(PropertyGrid::kRowPitch);
  verticalHeader()->setDefaultSectionSize(PropertyGrid::kRowPitch);
  horizontalHeader()->setFixedHeight(PropertyGrid::kRowPitch);
  // The titles start with a blank: they are meant to sit at the left.
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setSectionsClickable(false);
  setColumnWidth(0, 72);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  // Presses on the cells go to the grid through eventFilter, which keeps them from the table.
  viewport()->installEventFilter(this);

  et = new QComboBox(this);
  et->setObjectName(QStringLiteral("et"));
  et->installEventFilter(this);
  etr = new QLineEdit(this);
  etr->setObjectName(QStringLiteral("etr"));
  etr->setReadOnly(true);
  etr->installEventFilter(this);
  etb = new QToolButton(this);
  etb->setObjectName(QStringLiteral("etb"));
  etb->setText(QStringLiteral("***"));
  et->hide();
  etr->hide();
  etb->hide();

  connect(&grid_, &PropertyGrid::changed, this, &PropertyGridView::refresh);
  connect(etb, &QToolButton::clicked, &grid_, &PropertyGrid::etbClick);
  // Only a drop-down list applies on a choice. In free-text mode the text waits for focus loss or
  // a key.
  connect(et, &QComboBox::activated, this, [this](int index) {
    if (!refreshing_ && !et->isEditable()) grid_.etChange(et->itemText(index));
  });
  // What the operator types; the texts set by a refresh are the grid's own.
  connect(et, &QComboBox::editTextChanged, this, [this](const QString& text) {
    if (!refreshing_ && et->isEditable()) grid_.etText = text;
  });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    grid_.firstVisibleRow = value + 1;
    placeEditors();
  });
}

void PropertyGridView::refresh() {
  // Blocks the connections above while the combo box is cleared and refilled, so the grid's own
  // texts are not taken as a choice or as typing.
  refreshing_ = true;
  setRowCount(grid_.rowCount());
  for (int r = 1; r <= grid_.rowCount(); ++r) {
    const PropertyGrid::Row& row = grid_.row(r);
    for (int col = 0; col < 2; ++col) {
      QTableWidgetItem* item = this->item(r - 1, col);
      if (!item) setItem(r - 1, col, item = new QTableWidgetItem);
      item->setText(col == 0 ? row.key : row.value);
    }
  }
  const auto shown = grid_.shown();
  et->setVisible(shown == PropertyGrid::Shown::Et || shown == PropertyGrid::Shown::EtList);
  etr->setVisible(shown == PropertyGrid::Shown::Etr || shown == PropertyGrid::Shown::EtrWithButton);
  etb->setVisible(shown == PropertyGrid::Shown::EtrWithButton);
  if (shown == PropertyGrid::Shown::EtList) {
    et->setStyleSheet(QString());
    et->setEditable(false);
    et->clear();
    et->addItems(grid_.etItems);
    et->setCurrentIndex(static_cast<int>(grid_.etItems.indexOf(grid_.etText)));
  } else if (shown == PropertyGrid::Shown::Et) {
    et->clear();
    et->setEditable(true);
    // A free text field: no drop-down arrow, there is nothing to drop down.
    et->setStyleSheet(QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"));
    QLineEdit* line = et->lineEdit();
    line->installEventFilter(this);
    // A filter is made only when the current line edit has none.
    auto* filter = line->findChild<InsertFilter*>(QString(), Qt::FindDirectChildrenOnly);
    if (!filter) {
      filter = new InsertFilter(&PropertyGrid::etKeyPress, line);
      line->setValidator(filter);
    }
    // trust runs before setEditText so the grid's text passes whole: the validator sees it equal
    // to its last text and filters nothing.
    filter->trust(grid_.etText);
    et->setEditText(grid_.etText);
  }
  if (etr->isVisible() && grid_.currentRow >= 1 && grid_.currentRow <= grid_.rowCount()) {
    etr->setText(grid_.row(grid_.currentRow).value);
    etr->setCursorPosition(0);  // a long content shows its beginning
  }
  placeEditors();
  refreshing_ = false;
}

void PropertyGridView::placeEditors() {
  const int left = columnWidth(0);
  const int width = viewport()->width() - left;
  const int top = grid_.editorTop();
  et->setGeometry(left, top, width, PropertyGrid::kRowPitch - 1);
  const int buttonWidth = 24;
  // etr gives up the button's 24 pixels only when etb shows.
  etr->setGeometry(left, top, etb->isVisible() ? width - buttonWidth : width, PropertyGrid::kRowPitch - 1);
  etb->setGeometry(left + width - buttonWidth, top + 1, buttonWidth, PropertyGrid::kRowPitch - 2);
}

void PropertyGridView::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  placeEditors();
}

bool PropertyGridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The position is measured from the viewport below the header, so the header height is added
    // back. Returning true keeps the press from the table.
    grid_.vedMouseDown(mouse->position().toPoint().y() + horizontalHeader()->height());
    return true;
  }
  const bool inEt = watched == et || (et->isEditable() && watched == et->lineEdit());
  if (inEt || watched == etr) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Up, Down, and Return or Enter become the codes etKeyDown checks; other keys go on to the
      // widget.
      const int code = key->key() == Qt::Key_Up     ? 0x26
                       : key->key() == Qt::Key_Down ? 0x28
                       : key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 0x0D
                                                                                     : 0;
      if (code) {
        grid_.etKeyDown(code);
        return true;
      }
      if (inEt && key->key() == Qt::Key_Escape) {
        grid_.etEscape();
        return true;
      }
      // Typed characters pass the line's filter; editing keys work as usual.
    }
    // Focus entering et arms material edits. Focus leaving the free-text editor applies the typed
    // value; list choices were already applied when chosen.
    if (inEt && event->type() == QEvent::FocusIn) grid_.etEnter();
    if (inEt && event->type() == QEvent::FocusOut && et->isEditable()) grid_.etExit();
  }
  return QTableWidget::eventFilter(watched, event);
}
