/*
 * Returns the property grid's fixed choice lists as function-local statics, built on the first
 * call and then shared by reference. Their order fixes the indices that get stored.
 */
#include "properties/choice_lists.h"

namespace choice {

const QStringList& ListJS() {
  // Index 0 is single colour and index 1 is dual colour, the values RenderContext takes as
  // colourType.
  static const QStringList items{QStringLiteral("单基色"), QStringLiteral("双基色")};
  return items;
}

const QStringList& ListYS() {
  static const QStringList items{QStringLiteral("红色"), QStringLiteral("绿色"), QStringLiteral("黄色")};
  return items;
}

const QStringList& listzt() {
  static const QStringList items{QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("楷体"),
                                 QStringLiteral("隶书"), QStringLiteral("行书")};
  return items;
}

const QStringList& listzh() {
  // The stored value is the position, so 24*24 is stored as 2.
  static const QStringList items{QStringLiteral("12*12"), QStringLiteral("16*16"), QStringLiteral("24*24"),
                                 QStringLiteral("32*32"), QStringLiteral("48*48"), QStringLiteral("64*64"),
                                 QStringLiteral("80*80"), QStringLiteral("96*96")};
  return items;
}

}  // namespace choice
