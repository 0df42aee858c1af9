/*
 * Edits one material's content in a modal dialog holding one page per material kind, with the tab
 * bar hidden. editMaterial points material_ at the material, and FormShow copies the material into
 * the widgets through content::fill and turns to the page it names. Button1Click hands the
 * widgets' state and that page index to content::confirm, keeping the result in shown_. Line edits
 * carry InsertFilter validators. The label option table carries a KeyGate on the table and one on
 * each in-place editor, so typing is checked against the label as it stands.
 */
#include "ui/tcnfform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

#include "base/gbk.h"
#include "properties/content_keys.h"
#include "properties/content_lists.h"
#include "properties/content_picture.h"
#include "properties/insert_filter.h"

namespace {

// The option table's typed characters: refused once the label is full. Keys
// that type no printable character (arrows, Delete, Enter) pass.
class KeyGate : public QObject {
 public:
  // `current` is called at every key press, so the check always sees the label's bytes at that
  // moment.
  KeyGate(content::KeyField field, std::function<QByteArray()> current, QObject* parent)
      : QObject(parent), field_(field), current_(std::move(current)) {}

 protected:
  // Returning true swallows the key; returning false lets it reach the widget.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QChar typed;
    // Backspace is passed to keyAccepted as '\b', so the content rules also decide whether
    // deleting is allowed.
    if (key->key() == Qt::Key_Backspace) {
      typed = QChar('\b');
    } else if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
      typed = key->text().at(0);
    } else {
      // Keys without printable text, such as arrows, Delete and Enter, are never filtered here.
      return false;
    }
    return !content::keyAccepted(field_, current_(), typed);
  }

 private:
  content::KeyField field_;
  std::function<QByteArray()> current_;
};

// Typed and pasted text both pass the field's character filter.
void gate(QLineEdit* edit, content::KeyField field) {
  // The filter is always given an empty current text, so each character is judged alone and not
  // against what the field already holds.
  edit->setValidator(new InsertFilter(
      [field](QChar c) { return content::keyAccepted(field, QByteArray(), c); }, edit));
}

// The in-place editors of the option table carry the same key filter as the table.
class OptionDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) return editor;
    // For a cell other than the label (column 1), the label text is read from the model instead of
    // from this editor.
    const QModelIndex labelCell = index.siblingAtColumn(1);
    const bool ownCell = index.column() == 1;
    // The gate is parented to the editor, so it is destroyed along with it.
    edit->installEventFilter(new KeyGate(
        content::KeyField::OptionTable,
        [edit, labelCell, ownCell] {
          // While the label itself is being edited, the editor's live text is the current text.
          // For example, after typing "AB" into column 1 the next key is checked against "AB"
          // rather than the stored label.
          return gbk::encode(ownCell ? edit->text() : labelCell.data().toString());
        },
        edit));
    return editor;
  }
};

QComboBox* choice(const QStringList& items) {
  auto* box = new QComboBox;
  box->addItems(items);
  return box;
}

QLineEdit* edit(const char* name) {
  auto* line = new QLineEdit;
  line->setObjectName(QString::fromLatin1(name));
  return line;
}

QLabel* fixed(const char* utf8) { return new QLabel(QString::fromUtf8(utf8)); }

// Index -1 leaves the box showing no item.
void pick(QComboBox* box, int index) { box->setCurrentIndex(index); }

// Returns -1 when the box shows no item.
int chosen(const QComboBox* box) { return box->currentIndex(); }

// Field text is exchanged with the content core as GBK-encoded bytes.
QByteArray bytes(const QLineEdit* edit) { return gbk::encode(edit->text()); }

// What the dialog fills in is shown as it is, filter or not.
void put(QLineEdit* edit, const QByteArray& text) {
  const QString shown = gbk::decode(text);
  // Only a direct child filter is looked for, which is where gate() creates it. The text is
  // trusted before it is set, so this value can be shown even if the filter would refuse it.
  if (auto* filter = edit->findChild<InsertFilter*>(QString(), Qt::FindDirectChildrenOnly)) {
    filter->trust(shown);
  }
  edit->setText(shown);
}

}  // namespace

TCnfForm::TCnfForm(Operator& op, QWidget* parent) : QDialog(parent), op_(op) {
  setWindowTitle(QStringLiteral("对象内容"));
  setModal(true);

  tabs_ = new QTabWidget;
  // The empty pages T0 and T5 hold indices 0 and 5, so every other page sits at the index
  // content::fill returns and content::confirm receives.
  tabs_->addTab(new QWidget, QStringLiteral("T0"));
  tabs_->addTab(buildTextTab(), QStringLiteral("字符"));
  tabs_->addTab(buildTableTab(), QStringLiteral("表格"));
  tabs_->addTab(buildPictureTab(), QStringLiteral("图片"));
  tabs_->addTab(buildTimeTab(), QStringLiteral("时间"));
  tabs_->addTab(new QWidget, QStringLiteral("T5"));
  tabs_->addTab(buildCharacterTab(), QStringLiteral("文字变"));
  tabs_->addTab(buildNumericTab(), QStringLiteral("数字变"));
  tabs_->addTab(buildLabelTab(), QStringLiteral("标签变"));
  tabs_->addTab(buildBorderTab(), QStringLiteral("边框"));
  // Only the material's own tab is ever shown; the operator cannot switch.
  tabs_->tabBar()->hide();

  lockBox_ = new QCheckBox(QStringLiteral("锁定位置"));
  auto* ok = new QPushButton(QStringLiteral("确定"));
  auto* cancel = new QPushButton(QStringLiteral("取消"));
  // With OK as default, Enter anywhere in the dialog confirms.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TCnfForm::Button1Click);
  connect(cancel, &QPushButton::clicked, this, &TCnfForm::Button2Click);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lockBox_);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(buttons);
}

QWidget* TCnfForm::buildTextTab() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  text_ = edit("Edit1");
  layout->addWidget(text_);
  layout->addStretch();
  return page;
}

QWidget* TCnfForm::buildTableTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  columns_ = edit("Edit2");
  rows_ = edit("Edit21");
  gate(columns_, content::KeyField::TableList);
  gate(rows_, content::KeyField::TableList);
  grid->addWidget(fixed("列宽组合"), 0, 0);
  grid->addWidget(columns_, 0, 1);
  grid->addWidget(fixed("行高组合"), 1, 0);
  grid->addWidget(rows_, 1, 1);
  grid->addWidget(fixed("（列宽组合和行高组合内的数值用逗号分隔）"), 2, 0, 1, 2);
  grid->setRowStretch(3, 1);
  return page;
}

QWidget* TCnfForm::buildPictureTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  pictureFile_ = edit("Edit3");
  // Read-only because the path is set only through the *** button in etbClick, or by setFields.
  pictureFile_->setReadOnly(true);
  gate(pictureFile_, content::KeyField::TableList);
  auto* etb = new QPushButton(QStringLiteral("***"));
  etb->setFixedWidth(32);
  // Enter confirms the dialog, also right after choosing a picture.
  etb->setAutoDefault(false);
  connect(etb, &QPushButton::clicked, this, &TCnfForm::etbClick);
  grid->addWidget(fixed("图片文件"), 0, 0);
  grid->addWidget(pictureFile_, 0, 1);
  grid->addWidget(etb, 0, 2);
  grid->setRowStretch(1, 1);
  return page;
}

QWidget* TCnfForm::buildTimeTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  timeType_ = choice(content::timeTypes());
  timeFormat_ = choice(content::timeFormats());
  grid->addWidget(fixed("显示类型"), 0, 0);
  grid->addWidget(timeType_, 0, 1);
  grid->addWidget(fixed("显示格式"), 1, 0);
  grid->addWidget(timeFormat_, 1, 1);
  grid->setRowStretch(2, 1);
  return page;
}

QWidget* TCnfForm::buildCharacterTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  charDisplay_ = edit("Edit61");
  charAddress_ = edit("Edit62");
  charByteCount_ = edit("Edit63");
  charSoft_ = choice(content::registerSoftElements());
  gate(charAddress_, content::KeyField::Address);
  gate(charByteCount_, content::KeyField::Address);
  grid->addWidget(fixed("显示值"), 0, 0);
  grid->addWidget(charDisplay_, 0, 1, 1, 2);
  grid->addWidget(fixed("软元件"), 1, 0);
  grid->addWidget(charSoft_, 1, 1);
  grid->addWidget(fixed("地址"), 2, 0);
  grid->addWidget(charAddress_, 2, 1);
  grid->addWidget(fixed("字符字节数"), 3, 0);
  grid->addWidget(charByteCount_, 3, 1);
  grid->addWidget(fixed("(字节)"), 3, 2);
  grid->addWidget(fixed("最多48字节"), 4, 1);
  grid->addWidget(fixed("寄存器占用:"), 5, 0);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* TCnfForm::buildNumericTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  numDisplay_ = edit("Edit71");
  numType_ = choice(content::numberTypes());
  numAlign_ = choice(content::alignments());
  numDecimals_ = choice(content::decimalPlaces());
  numAddress_ = edit("Edit72");
  numSoft_ = choice(content::registerSoftElements());
  gate(numDisplay_, content::KeyField::NumericDisplay);
  gate(numAddress_, content::KeyField::Address);
  grid->addWidget(fixed("显示值"), 0, 0);
  grid->addWidget(numDisplay_, 0, 1);
  grid->addWidget(fixed("数值类型"), 1, 0);
  grid->addWidget(numType_, 1, 1);
  grid->addWidget(fixed("对齐方式"), 2, 0);
  grid->addWidget(numAlign_, 2, 1);
  grid->addWidget(fixed("小数显示位"), 3, 0);
  grid->addWidget(numDecimals_, 3, 1);
  grid->addWidget(fixed("软元件"), 4, 0);
  grid->addWidget(numSoft_, 4, 1);
  grid->addWidget(fixed("地址"), 5, 0);
  grid->addWidget(numAddress_, 5, 1);
  grid->setRowStretch(6, 1);
  return page;
}

QWidget* TCnfForm::buildLabelTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  labelDisplay_ = edit("Edit81");
  labelAddress_ = edit("Edit82");
  cbox81_ = choice(content::optionCounts());
  labelSoft_ = choice(content::labelSoftElements());
  gate(labelAddress_, content::KeyField::Address);
  // activated fires only on a user choice, not on pick() in setFields, so filling the dialog never
  // rebuilds the option rows.
  connect(cbox81_, &QComboBox::activated, this, &TCnfForm::cbox81Change);

  cbox81_->setObjectName(QStringLiteral("cbox81"));
  grid8_ = new QTableWidget(0, 3);
  grid8_->setObjectName(QStringLiteral("grid8"));
  grid8_->setHorizontalHeaderLabels({QStringLiteral("标签值"),
                                     QStringLiteral("标签内容  ( 最长15个字节 )"),
                                     QStringLiteral("颜色")});
  grid8_->verticalHeader()->hide();
  grid8_->verticalHeader()->setDefaultSectionSize(20);
  grid8_->setColumnWidth(0, 56);
  grid8_->setColumnWidth(2, 44);
  grid8_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  grid8_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Editing starts on a click in the selected cell, F2 or any typed key. That typed key is what
  // the table-level KeyGate below checks.
  grid8_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  grid8_->setItemDelegate(new OptionDelegate(grid8_));
  // This gate checks keys that reach the table itself before an editor opens, using the current
  // row's label; if that cell has no item, an empty label is used.
  grid8_->installEventFilter(new KeyGate(
      content::KeyField::OptionTable,
      [this] {
        QTableWidgetItem* item = grid8_->item(grid8_->currentRow(), 1);
        return item ? gbk::encode(item->text()) : QByteArray();
      },
      grid8_));
  connect(grid8_, &QTableWidget::cellDoubleClicked, this, &TCnfForm::grid8DblClick);

  grid->addWidget(fixed("显示值"), 0, 0);
  grid->addWidget(labelDisplay_, 0, 1);
  grid->addWidget(fixed("软元件"), 0, 2);
  grid->addWidget(labelSoft_, 0, 3);
  grid->addWidget(fixed("地址"), 1, 0);
  grid->addWidget(labelAddress_, 1, 1);
  grid->addWidget(fixed("选项数"), 1, 2);
  grid->addWidget(cbox81_, 1, 3);
  grid->addWidget(grid8_, 2, 0, 1, 4);
  grid->addWidget(fixed("(双击置为显示值，颜色值为：1红 2绿 3黄  5红闪 6绿闪 7黄闪)"), 3, 0, 1, 4);
  return page;
}

QWidget* TCnfForm::buildBorderTab() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  borderSide_ = choice(content::borderSides());
  borderStyle_ = choice(content::borderStyles());
  borderAddress_ = edit("Edit91");
  gate(borderAddress_, content::KeyField::Address);
  grid->addWidget(fixed("边框类型"), 0, 0);
  grid->addWidget(borderSide_, 0, 1);
  grid->addWidget(fixed("边框线宽"), 1, 0);
  grid->addWidget(borderStyle_, 1, 1);
  grid->addWidget(fixed("寄存器地址"), 2, 0);
  grid->addWidget(borderAddress_, 2, 1);
  grid->addWidget(fixed("(字)"), 2, 2);
  grid->addWidget(fixed("寄存器占用:"), 3, 0);
  grid->addWidget(fixed("1"), 3, 1);
  grid->addWidget(fixed("(字)"), 3, 2);
  grid->addWidget(fixed("(动态边框的第1个字节为颜色，第2个字节为显示方式)"), 4, 0, 1, 3);
  grid->addWidget(fixed("(动态边框的显示方式为: 0-显示，1-闪烁，2-不显示)"), 5, 0, 1, 3);
  grid->setRowStretch(6, 1);
  return page;
}

// material_ is set only for the duration of this call, which is what lets Button1Click write back.
// shown_ is cleared so a cancelled edit reports nothing. If FormShow returns a negative tab, the
// dialog never opens and the result is false.
bool TCnfForm::editMaterial(Tobj& material, const QString& pictureFolder) {
  material_ = &material;
  pictureFolder_ = pictureFolder;
  shown_ = {};
  const bool confirmed = FormShow(material) >= 0 && exec() == QDialog::Accepted;
  material_ = nullptr;
  return confirmed;
}

int TCnfForm::FormShow(const Tobj& material) {
  // Fill starts from the widgets' current state, so any field content::fill does not overwrite
  // keeps its present value.
  ContentFields fields = this->fields();
  const int tab = content::fill(material, fields);
  if (tab < 0) return tab;
  // Kept only when a tab was filled; cbox81Change passes it on when the option count changes.
  storedCode_ = material.code;
  setFields(fields);
  tabs_->setCurrentIndex(tab);
  return tab;
}

int TCnfForm::currentTab() const { return tabs_->currentIndex(); }

void TCnfForm::Button1Click() {
  // Outside editMaterial, material_ is null, so OK just closes without writing anything.
  if (material_) shown_ = content::confirm(*material_, fields(), currentTab());
  accept();
}

void TCnfForm::Button2Click() { reject(); }

void TCnfForm::etbClick() {
  // A null name leaves the picture field unchanged.
  const QString name = content::choosePicture(op_, pictureFolder_);
  if (!name.isNull()) pictureFile_->setText(name);
}

void TCnfForm::cbox81Change(int countIndex) {
  // The rows now shown and the stored code are passed with the newly chosen count index;
  // content::changedOptionCount builds the new row list from them.
  setOptionRows(content::changedOptionCount(optionRows(), storedCode_, countIndex));
}

void TCnfForm::grid8DblClick() {
  // The double-clicked cell is current by then, so its row's label (column 1) is copied into the
  // display value.
  QTableWidgetItem* item = grid8_->item(grid8_->currentRow(), 1);
  if (item) labelDisplay_->setText(item->text());
}

void TCnfForm::setOptionRows(const QList<OptionRow>& rows) {
  // Clearing first deletes the previous material's items. Column 0 then shows each row's index,
  // for example 0, 1, 2 for three rows, and cannot be edited.
  grid8_->setRowCount(0);
  grid8_->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    auto* value = new QTableWidgetItem(QString::number(i));
    value->setFlags(value->flags() & ~Qt::ItemIsEditable);
    grid8_->setItem(i, 0, value);
    grid8_->setItem(i, 1, new QTableWidgetItem(gbk::decode(rows[i].label)));
    grid8_->setItem(i, 2, new QTableWidgetItem(gbk::decode(rows[i].colour)));
  }
}

QList<OptionRow> TCnfForm::optionRows() const {
  QList<OptionRow> rows;
  for (int i = 0; i < grid8_->rowCount(); ++i) {
    const QTableWidgetItem* label = grid8_->item(i, 1);
    const QTableWidgetItem* colour = grid8_->item(i, 2);
    // A row whose label or colour cell has no item yields empty bytes for that value.
    rows.append({label ? gbk::encode(label->text()) : QByteArray(),
                 colour ? gbk::encode(colour->text()) : QByteArray()});
  }
  return rows;
}

// Every page is read, not only the visible one; content::confirm receives the tab index alongside
// to choose among them.
ContentFields TCnfForm::fields() const {
  ContentFields f;
  f.locked = lockBox_->isChecked();
  f.text = bytes(text_);
  f.table.columns = bytes(columns_);
  f.table.rows = bytes(rows_);
  f.pictureFile = bytes(pictureFile_);
  f.time.type = chosen(timeType_);
  f.time.format = chosen(timeFormat_);
  f.character.display = bytes(charDisplay_);
  f.character.address = bytes(charAddress_);
  f.character.byteCount = bytes(charByteCount_);
  f.character.softElement = chosen(charSoft_);
  f.numeric.display = bytes(numDisplay_);
  f.numeric.numberType = chosen(numType_);
  f.numeric.alignment = chosen(numAlign_);
  f.numeric.decimals = chosen(numDecimals_);
  f.numeric.address = bytes(numAddress_);
  f.numeric.softElement = chosen(numSoft_);
  f.label.display = bytes(labelDisplay_);
  f.label.address = bytes(labelAddress_);
  f.label.countIndex = chosen(cbox81_);
  f.label.softElement = chosen(labelSoft_);
  f.label.options = optionRows();
  f.border.side = chosen(borderSide_);
  f.border.style = chosen(borderStyle_);
  f.border.address = bytes(borderAddress_);
  return f;
}

void TCnfForm::setFields(const ContentFields& f) {
  lockBox_->setChecked(f.locked);
  put(text_, f.text);
  put(columns_, f.table.columns);
  put(rows_, f.table.rows);
  put(pictureFile_, f.pictureFile);
  pick(timeType_, f.time.type);
  pick(timeFormat_, f.time.format);
  put(charDisplay_, f.character.display);
  put(charAddress_, f.character.address);
  put(charByteCount_, f.character.byteCount);
  pick(charSoft_, f.character.softElement);
  put(numDisplay_, f.numeric.display);
  pick(numType_, f.numeric.numberType);
  pick(numAlign_, f.numeric.alignment);
  pick(numDecimals_, f.numeric.decimals);
  put(numAddress_, f.numeric.address);
  pick(numSoft_, f.numeric.softElement);
  put(labelDisplay_, f.label.display);
  put(labelAddress_, f.label.address);
  // Setting the count box here emits no activated signal, so the option rows come from
  // f.label.options alone.
  pick(cbox81_, f.label.countIndex);
  pick(labelSoft_, f.label.softElement);
  setOptionRows(f.label.options);
  pick(borderSide_, f.border.side);
  pick(borderStyle_, f.border.style);
  put(borderAddress_, f.border.address);
}
