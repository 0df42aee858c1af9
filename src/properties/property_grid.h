#pragma once
// The logic of the property grid `ved`: two columns, one row per property of
// the controller card, a display page or a material; a value editor over the
// value cell that applies a typed or chosen value at once, within its limits.
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class GridHost;
struct Tobj;

class PropertyGrid : public QObject {
  Q_OBJECT

 public:
  enum class Source { None, List, Dialog };
  struct Row {
    QString key;
    QString value;
    bool readOnly = false;
    Source source = Source::None;
    const QStringList* list = nullptr;
  };
  // Which of the three editors lies over the value cell.
  enum class Shown { Nothing, Et, EtList, Etr, EtrWithButton };

  static constexpr int kRowPitch = 19;

  explicit PropertyGrid(GridHost& editor, QObject* parent = nullptr);

  // Data rows, numbered from 1 (row 0 holds the titles).
  int rowCount() const { return static_cast<int>(rows_.size()); }
  const Row& row(int r) const { return rows_[static_cast<size_t>(r - 1)]; }
  int currentRow = 1;
  int firstVisibleRow = 1;

  Tobj* gridMaterial() const { return gridMaterial_; }
  Tobj* materialUnderEdit() const { return underEdit_; }

  // The value editor's state.
  Shown shown() const { return shown_; }
  QString etText;            // the text of `et` (free text or the chosen item)
  QStringList etItems;       // the drop-down items of `et`
  int editorRow() const { return editorRow_; }
  // Top of the editor, relative to the grid's top.
  int editorTop() const { return (currentRow - firstVisibleRow + 1) * kRowPitch + 1; }

  void ListVedClick();   // fill for the tree's selected node
  void ToEtClick();      // open the editor on the current row
  void vedMouseDown(int y);
  void etKeyDown(int key);
  // Whether a typed or pasted character stays in `et`; the others are
  // discarded. Editing keys (Backspace, Delete, Ctrl+A/C/V/Z) type none.
  static bool etKeyPress(QChar c);
  void etEnter();
  void etChange(const QString& text);
  void etExit();
  // Escape in `et`: the edit is dropped and the editor shows the cell's value again.
  void etEscape();
  // `etbClick`: asks for the content dialog when the current row opens it.
  void etbClick();
  // A double-click on the grid material: the current row becomes its content
  // row and the content dialog is asked for, as from that row's "***".
  void openContentRow();
  // After the content dialog closed: the next press on a material is ignored once.
  void contentDialogClosed();
  // Shows a new content text in the row of the content dialog.
  void showContent(int row, const QString& text);

  // The kind word of a tree item's name: its first two characters, "文本"
  // for a character variable.
  static QString kindWord(const QString& name);

 signals:
  void changed();                  // the rows or the editor changed
  void focusToKeyCatcher();        // the keyboard focus goes to `edkey`
  void contentDialogRequested();   // open `TCnfForm` for the grid material

 private:
  void setRowCount(int n);
  void setRow(int r, const QString& key, Source source, const QStringList* list = nullptr);
  QString modelValue(int r) const;
  void reorderForSelection();
  // `etExit` once the text differs from the remembered one.
  void applyValue(QString t);
  void applyCard(const QString& key, int n);
  void applyMaterial(const QString& key, const QString& word, int n);

  GridHost& editor_;
  std::vector<Row> rows_;
  Tobj* gridMaterial_ = nullptr;
  Tobj* underEdit_ = nullptr;
  Shown shown_ = Shown::Nothing;
  QString remembered_;
  int editorRow_ = 0;
};
