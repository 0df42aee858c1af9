#pragma once
// The property grid driven as a person drives it: the row found by its key,
// its editor opened, the text typed and the editor left.
#include <gtest/gtest.h>

#include <QString>

#include "properties/property_grid.h"

// The 1-based row of the key; 0 when the grid shows no such row.
inline int gridRowOf(const PropertyGrid& grid, const QString& key) {
  for (int r = 1; r <= grid.rowCount(); ++r)
    if (grid.row(r).key == key) return r;
  return 0;
}

inline void typeIntoGrid(PropertyGrid& grid, const QString& key, const QString& text) {
  grid.currentRow = gridRowOf(grid, key);
  ASSERT_GT(grid.currentRow, 0) << key.toStdString();
  grid.ToEtClick();
  grid.etEnter();
  grid.etText = text;
  grid.etExit();
}
