/*
 * Builds key/value rows for the node the host reports as selected: the controller card (控制), a
 * display page (显示) or a material. It also writes edited values back to the canvas or the
 * material. ListVedClick fills the rows from the model, and ToEtClick picks the editor for the
 * current row and remembers its value. etExit then applies a changed value as one undo step. It is
 * reached from Return, the arrow keys, focus loss, a list choice or a click on the grid. After
 * each apply the cell is read back from the model, so a refused value springs back.
 */
#include "properties/property_grid.h"

#include <algorithm>

#include "base/gbk.h"
#include "materials/canvas.h"
#include "properties/choice_lists.h"
#include "properties/grid_host.h"

namespace {

// Turns a stored digit into a valid list position: on a three-item list, 9 gives 2 and -1 gives 0.
int clampIndex(int digit, const QStringList& list) {
  return std::clamp(digit, 0, static_cast<int>(list.size()) - 1);
}

// The decimal number typed, or -1 when the text is not one.
int typedNumber(const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok, 10);
  return ok ? n : -1;
}

// Rounds toward zero to a multiple of 8: 100 gives 96, while 7 and the -1 of a text that is not a
// number both give 0.
int truncateTo8(int n) { return n / 8 * 8; }

// Whether a + b stays within the limit, for any two numbers a person can type
// or a file can hold: the sum is taken in 64 bits, where it cannot wrap.
bool sumWithin(int a, int b, int limit) { return qint64{a} + b <= limit; }

bool isTextLikeWord(const QString& w) {
  return w == QStringLiteral("字符") || w == QStringLiteral("时间") || w == QStringLiteral("文本") ||
         w == QStringLiteral("数值") || w == QStringLiteral("标签");
}
bool isRuledWord(const QString& w) { return w == QStringLiteral("表格") || w == QStringLiteral("动态"); }

}  // namespace

PropertyGrid::PropertyGrid(GridHost& editor, QObject* parent) : QObject(parent), editor_(editor) {
  connect(&editor, &GridHost::gridFillRequested, this, &PropertyGrid::ListVedClick);
  connect(&editor, &GridHost::pendingEditRequested, this, &PropertyGrid::etExit);
}

QString PropertyGrid::kindWord(const QString& name) {
  if (name.startsWith(QStringLiteral("字符变量"))) return QStringLiteral("文本");
  return name.left(2);
}

// Rows past n are dropped and new rows start with a blank key and value. Rows that remain keep
// their old text until a later step writes over it.
void PropertyGrid::setRowCount(int n) {
  rows_.resize(static_cast<size_t>(std::max(0, n)), Row{QStringLiteral(" "), QStringLiteral(" ")});
}

void PropertyGrid::setRow(int r, const QString& key, Source source, const QStringList* list) {
  if (r < 1 || r > rowCount()) return;
  Row& row = rows_[static_cast<size_t>(r - 1)];
  row.key = key;
  row.source = source;
  row.list = list;
  row.readOnly = false;
}

// Row 1 and rows with no model behind them return what the row already holds. For a material, list
// rows read a code digit: 颜色 uses position 2, 字体 position 3 and any other list row position 4, the
// same positions applyMaterial writes. Dialog rows show the decoded content.
QString PropertyGrid::modelValue(int r) const {
  const Row& row = this->row(r);
  const Canvas& c = editor_.gridCanvas();
  const QString& key = row.key;
  if (r == 1) return row.value;
  if (!gridMaterial_) {
    if (key == QStringLiteral("宽度")) return QString::number(c.signWidth);
    if (key == QStringLiteral("高度")) return QString::number(c.signHeight);
    if (key == QStringLiteral("基色")) return choice::ListJS()[clampIndex(c.colourType, choice::ListJS())];
    return row.value;
  }
  const Tobj& m = *gridMaterial_;
  if (key == QStringLiteral("X坐标")) return QString::number(m.x);
  if (key == QStringLiteral("Y坐标")) return QString::number(m.y);
  if (key == QStringLiteral("宽度")) return QString::number(m.width);
  if (key == QStringLiteral("高度")) return QString::number(m.height);
  if (key == QStringLiteral("线宽")) return QString::number(m.codeAt(3) - '0');
  if (row.source == Source::List && row.list) {
    const int position = key == QStringLiteral("颜色") ? 2 : key == QStringLiteral("字体") ? 3 : 4;
    return (*row.list)[clampIndex(m.codeAt(position) - '0', *row.list)];
  }
  if (row.source == Source::Dialog) return gbk::decode(m.content);
  return row.value;
}

void PropertyGrid::ListVedClick() {
  const std::optional<GridNode> node = editor_.selectedNode();
  if (!node) return;
  const QString name = gbk::decode(node->text);
  const QString word = kindWord(name);
  gridMaterial_ = nullptr;
  // Card and page row counts are fixed, and a material supplies its own count. Any other node gets
  // no rows.
  int count = 0;
  if (word == QStringLiteral("控制")) count = 4;
  else if (word == QStringLiteral("显示")) count = 2;
  else if (node->material) count = node->material->rowCount;
  setRowCount(std::max(count, 0));
  for (Row& row : rows_) {
    row.source = Source::None;
    row.list = nullptr;
    row.readOnly = false;
  }
  if (count >= 1) {
    setRow(1, QStringLiteral("名称"), Source::None);
    rows_[0].value = name;
    rows_[0].readOnly = true;
  }
  if (word == QStringLiteral("控制")) {
    setRow(2, QStringLiteral("宽度"), Source::None);
    setRow(3, QStringLiteral("高度"), Source::None);
    setRow(4, QStringLiteral("基色"), Source::List, &choice::ListJS());
  } else if (word == QStringLiteral("显示")) {
    setRow(2, QStringLiteral("点播序号"), Source::None);
    rows_[1].readOnly = true;
    // The digit that is the seventh byte of the page's name, less one.
    const QByteArray text = node->text;
    // For a page name whose seventh byte is '3' this shows 2; a name shorter than seven bytes
    // shows -1.
    rows_[1].value = QString::number(text.size() > 6 ? text[6] - '0' - 1 : -1);
  } else if (node->material) {
    gridMaterial_ = node->material;
    setRow(2, QStringLiteral("X坐标"), Source::None);
    setRow(3, QStringLiteral("Y坐标"), Source::None);
    setRow(4, QStringLiteral("宽度"), Source::None);
    setRow(5, QStringLiteral("高度"), Source::None);
    if (isTextLikeWord(word)) {
      setRow(6, QStringLiteral("颜色"), Source::List, &choice::ListYS());
      setRow(7, QStringLiteral("字体"), Source::List, &choice::listzt());
      setRow(8, QStringLiteral("字号"), Source::List, &choice::listzh());
      setRow(9, QStringLiteral("内容"), Source::Dialog);
    } else if (isRuledWord(word)) {
      setRow(6, QStringLiteral("颜色"), Source::List, &choice::ListYS());
      setRow(7, QStringLiteral("线宽"), Source::None);
      setRow(8, QStringLiteral("尺寸"), Source::Dialog);
    } else if (word == QStringLiteral("图片")) {
      setRow(6, QStringLiteral("图片文件"), Source::Dialog);
    }
  }
  for (int r = 2; r <= rowCount(); ++r) {
    if (word != QStringLiteral("显示")) rows_[static_cast<size_t>(r - 1)].value = modelValue(r);
  }
  if (gridMaterial_) reorderForSelection();
  // The row number carries over between nodes and is clamped to the new rows: row 7 becomes row 4
  // on the four card rows.
  currentRow = std::clamp(currentRow, 1, std::max(1, rowCount()));
  // A fresh fill disarms material edits until the value editor gets the focus again, through
  // etEnter.
  underEdit_ = nullptr;
  ToEtClick();
}

// Restacks the canvas around the grid material. The visible materials are listed before any move,
// and each loop takes them in that listed order.
void PropertyGrid::reorderForSelection() {
  Canvas& c = editor_.gridCanvas();
  Tobj* g = gridMaterial_;
  const QString word = kindWord(gbk::decode(g->name));
  std::vector<Tobj*> order;
  for (const auto& m : c.materials()) {
    if (m->visible) order.push_back(m.get());
  }
  auto variableKind = [](const Tobj* m) { return m->kind() >= '4' && m->kind() <= '8'; };
  // 字符 brings the material forward, then every material of kinds '4' to '8'. 表格 sends it back,
  // then the other kind '2' materials. 动态 moves materials by kind alone. 图片 also brings kind '1'
  // forward after the material.
  if (word == QStringLiteral("字符")) {
    c.bringToFront(g);
    for (Tobj* m : order) if (variableKind(m)) c.bringToFront(m);
  } else if (word == QStringLiteral("表格")) {
    c.sendToBack(g);
    for (Tobj* m : order) if (m != g && m->kind() == '2') c.sendToBack(m);
  } else if (word == QStringLiteral("动态")) {
    for (Tobj* m : order) {
      if (variableKind(m)) c.bringToFront(m);
      else if (m->kind() >= '1' && m->kind() <= '3') c.sendToBack(m);
    }
  } else if (word == QStringLiteral("图片")) {
    c.bringToFront(g);
    for (Tobj* m : order) if (variableKind(m) || m->kind() == '1') c.bringToFront(m);
  } else {
    c.bringToFront(g);
  }
  emit editor_.canvasChanged();
}

// Read-only and Dialog rows get only the read-only field and leave remembered_ and editorRow_
// alone. Because shown_ is then neither Et nor EtList, etExit ignores them.
void PropertyGrid::ToEtClick() {
  etItems.clear();
  shown_ = Shown::Nothing;
  if (currentRow >= 1 && currentRow <= rowCount()) {
    const Row& r = row(currentRow);
    if (r.readOnly) {
      shown_ = Shown::Etr;
    } else if (r.source == Source::Dialog) {
      shown_ = Shown::EtrWithButton;
    } else {
      etText = r.value;
      if (r.source == Source::List && r.list) {
        etItems = *r.list;
        shown_ = Shown::EtList;
      } else {
        shown_ = Shown::Et;
      }
      remembered_ = r.value;
      // applyValue writes to this row rather than to currentRow, so a value still pending when the
      // row changes goes where it was typed.
      editorRow_ = currentRow;
    }
  }
  emit changed();
  emit focusToKeyCatcher();
}

void PropertyGrid::vedMouseDown(int y) {
  // The grid takes the focus from `et` before it handles the press, so a
  // pending value goes to the row it was typed in.
  etExit();
  // y counts from the top of the header, so k = 0 is the header row. With a pitch of 19, y = 40
  // gives k = 2, and with firstVisibleRow 3 the current row becomes 4.
  const int k = y / kRowPitch;
  if (k >= 1 && k < rowCount() + 1) {
    currentRow = k + firstVisibleRow - 1;
    ToEtClick();
  }
}

void PropertyGrid::etKeyDown(int key) {
  // 0x26, 0x28 and 0x0D are the codes the view passes for Up, Down, and Return or Enter. Each one
  // applies the pending value before the row changes.
  if (key == 0x26 && currentRow > 1) {
    etExit();
    --currentRow;
    ToEtClick();
  } else if (key == 0x28 && currentRow < rowCount()) {
    etExit();
    ++currentRow;
    ToEtClick();
  } else if (key == 0x0D) {
    etExit();
  }
}

bool PropertyGrid::etKeyPress(QChar c) { return c >= '0' && c <= '9'; }

// Arms applyMaterial for the material shown now. A later fill clears this, so a value cannot reach
// a material the grid no longer shows.
void PropertyGrid::etEnter() { underEdit_ = gridMaterial_; }

void PropertyGrid::etChange(const QString& text) {
  etText = text;
  // A list choice applies at once; typed text waits for etExit.
  if (shown_ == Shown::EtList) etExit();
}

void PropertyGrid::etExit() {
  if (shown_ != Shown::Et && shown_ != Shown::EtList) return;
  // An unchanged text does nothing, so a focus loss right after Return adds no empty undo step.
  if (etText == remembered_) return;
  // Each value applied is one undo step.
  const bool opened = editor_.openStep();
  applyValue(etText);
  if (opened) editor_.closeStep(QStringLiteral("修改属性"));
}

void PropertyGrid::etEscape() {
  if (shown_ != Shown::Et && shown_ != Shown::EtList) return;
  etText = remembered_;
  emit changed();
}

void PropertyGrid::applyValue(QString t) {
  remembered_ = t;
  editor_.markModified();
  const int r = editorRow_;
  if (r < 1 || r > rowCount()) return;
  Row& row = rows_[static_cast<size_t>(r - 1)];
  row.value = t;
  const QString word = kindWord(rows_[0].value);
  const QString key = row.key;
  int n = -1;
  // n is the item's index for list rows and the typed number otherwise. Either is -1 when there is
  // none, and every apply path refuses -1.
  if (row.source == Source::List && row.list) n = static_cast<int>(row.list->indexOf(t));
  else n = typedNumber(t);
  if (word == QStringLiteral("控制")) {
    applyCard(key, n);
  } else if (word != QStringLiteral("显示")) {
    if (!gridMaterial_ || underEdit_ != gridMaterial_) return;
    applyMaterial(key, word, n);
  }
  // The cell shows what the model holds: the accepted value, or the old one
  // when the value was rejected.
  row.value = modelValue(r);
  etText = row.value;
  remembered_ = row.value;
  emit changed();
}

void PropertyGrid::applyCard(const QString& key, int n) {
  Canvas& c = editor_.gridCanvas();
  if (key == QStringLiteral("宽度") || key == QStringLiteral("高度")) {
    const bool width = key == QStringLiteral("宽度");
    // Sizes snap down to a multiple of 8 before the check. A width of 1030 becomes 1024 and is
    // taken, and 100 becomes 96. 7 and any non-number become 0 and are refused.
    n = truncateTo8(n);
    if (n < 1 || n > (width ? 1024 : 480)) return;
    (width ? c.signWidth : c.signHeight) = n;
    emit editor_.canvasResized();
    emit editor_.canvasChanged();
  } else if (key == QStringLiteral("基色")) {
    // Only the first two 基色 items are taken. Every material is then placed and rendered again, and
    // the selection is passed to the host again.
    if (n < 0 || n > 1) return;
    c.colourType = n;
    c.placeAndRenderAll();
    if (c.selected()) editor_.selectMaterial(c.selected());
    emit editor_.canvasChanged();
  }
}

void PropertyGrid::applyMaterial(const QString& key, const QString& word, int n) {
  Tobj& m = *gridMaterial_;
  Canvas& c = editor_.gridCanvas();
  const bool timeField = gbk::decode(m.name).contains(QStringLiteral("时间"));
  bool geometry = false;
  if (key == QStringLiteral("X坐标")) {
    // A geometry value must keep the material inside the sign. X needs n + 1 within signWidth, Y
    // needs n + height within signHeight, width needs x + n, and height needs y + n. For a
    // material named with 时间, X 13 is stored as 8.
    if (n >= 0 && sumWithin(n, 1, c.signWidth)) {
      m.x = timeField ? truncateTo8(n) : n;
      geometry = true;
    }
  } else if (key == QStringLiteral("Y坐标")) {
    if (n >= 0 && sumWithin(n, m.height, c.signHeight)) {
      m.y = n;
      geometry = true;
    }
  } else if (key == QStringLiteral("宽度")) {
    if (n >= 0 && sumWithin(m.x, n, c.signWidth)) {
      m.width = timeField || m.isVariable() ? truncateTo8(n) : n;
      geometry = true;
    }
  } else if (key == QStringLiteral("高度")) {
    if (n >= 0 && sumWithin(m.y, n, c.signHeight)) {
      m.height = n;
      geometry = true;
    }
  }
  if (geometry) {
    c.place(m);
    // A typed height is placed without the half-zoom extra; the stored height is the same.
    if (key == QStringLiteral("高度")) m.box.setHeight(m.height * c.zoom);
    editor_.selectMaterial(&m);
  }
  QByteArray code = m.code;
  // Writes '0' + n at a 1-based code position when n is within 0..limit and the code is long
  // enough. With 字号 index 2, the fourth code character becomes '2'.
  auto setDigit = [&](int position, int limit) {
    if (n >= 0 && n <= limit && code.size() >= position) code[position - 1] = static_cast<char>('0' + n);
  };
  if (isTextLikeWord(word)) {
    if (key == QStringLiteral("颜色")) setDigit(2, 2);
    else if (key == QStringLiteral("字体")) setDigit(3, 4);
    else if (key == QStringLiteral("字号")) setDigit(4, 7);
  } else if (isRuledWord(word)) {
    if (key == QStringLiteral("颜色")) setDigit(2, 2);
    else if (key == QStringLiteral("线宽")) setDigit(3, 2);
  }
  if (code != m.code) {
    m.code = code;
    c.render(m);
    emit editor_.canvasChanged();
  }
}

void PropertyGrid::etbClick() {
  if (currentRow < 1 || currentRow > rowCount()) return;
  if (row(currentRow).source != Source::Dialog || !gridMaterial_) return;
  emit contentDialogRequested();
}

// The content row is taken as the row numbered by the material's rowCount. ToEtClick runs first so
// that etbClick sees that row as current.
void PropertyGrid::openContentRow() {
  if (!gridMaterial_) return;
  currentRow = gridMaterial_->rowCount;
  ToEtClick();
  etbClick();
}

void PropertyGrid::contentDialogClosed() {
  if (Tobj* m = editor_.gridCanvas().selected()) m->ignoreNextPress = true;
}

void PropertyGrid::showContent(int r, const QString& text) {
  if (r < 1 || r > rowCount()) return;
  rows_[static_cast<size_t>(r - 1)].value = text;
  emit changed();
}
