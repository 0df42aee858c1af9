/*
 * Holds the fixed table of material kinds with a lookup by digit, the property-grid row counts,
 * the canvas box of a record at a zoom, and a copy holding a material's record fields only.
 */
#include "materials/material.h"

const std::array<MaterialKind, 8>& materialKinds() {
  // Built once; kindOfDigit returns pointers into this static array, and they stay valid.
  static const std::array<MaterialKind, 8> kinds{{
      {'1', "字符", 48, 16, "", "1101"},
      {'2', "表格", 50, 20, "", "2210"},
      {'3', "图片", 50, 50, "", "3000"},
      {'4', "时间", 48, 16, "2017年01月01日 星期日 12时00分00秒", "4101"},
      {'6', "字符变量", 48, 16, "ABC", "6101"},
      {'7', "数值变量", 48, 16, "123", "7101"},
      {'8', "标签变量", 48, 16, "", "8101"},
      {'9', "动态边框", 40, 20, "40;20", "9210"},
  }};
  return kinds;
}

const MaterialKind* kindOfDigit(char digit) {
  for (const MaterialKind& kind : materialKinds()) {
    if (kind.digit == digit) return &kind;
  }
  return nullptr;
}

int rowCountOfKind(char digit) {
  static const char table[] = "9869099980";
  // ':' ('9' + 1) passes this check, and its position 10 reads the table's last entry.
  if (digit < '1' || digit > '9' + 1) return 0;
  int position = digit - '0';
  if (position < 1 || position > 10) return 0;
  return table[position - 1] - '0';
}

QRect placementBox(int x, int y, int width, int height, int zoom) {
  // The size gains half a zoom, rounded down: at zoom 3, x 2 and width 10 give left 6 and width
  // 31; at zoom 1 nothing is added.
  return QRect(x * zoom, y * zoom, width * zoom + zoom / 2, height * zoom + zoom / 2);
}

Tobj recordCopy(const Tobj& m) {
  // The box, image, pending renders and flags keep their defaults.
  Tobj copy;
  copy.id = m.id;
  copy.name = m.name;
  copy.page = m.page;
  copy.lock = m.lock;
  copy.x = m.x;
  copy.y = m.y;
  copy.width = m.width;
  copy.height = m.height;
  copy.code = m.code;
  copy.content = m.content;
  copy.rowCount = m.rowCount;
  return copy;
}
