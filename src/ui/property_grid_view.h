#pragma once
// The property grid `ved` on screen: the two-column table and the three
// editors `et`, `etr` and `etb` laid over the value cell.
#include <QTableWidget>

class PropertyGrid;
class QComboBox;
class QLineEdit;
class QToolButton;

class PropertyGridView : public QTableWidget {
  Q_OBJECT

 public:
  PropertyGridView(PropertyGrid& grid, QWidget* parent = nullptr);

  QComboBox* et = nullptr;
  QLineEdit* etr = nullptr;
  QToolButton* etb = nullptr;

  // Shows the rows and places the editors as the grid logic holds them.
  void refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void placeEditors();
  PropertyGrid& grid_;
  bool refreshing_ = false;
};
