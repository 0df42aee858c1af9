#pragma once
// The fixed lists of the content dialog, index 0 upwards, and the time samples.
#include <QByteArray>
#include <QStringList>

namespace content {

const QStringList& timeTypes();      // 显示类型, 11 items
const QStringList& timeFormats();    // 显示格式, 3 items
const QStringList& registerSoftElements();  // 软元件 of character and numeric variables
const QStringList& numberTypes();    // 数值类型
const QStringList& alignments();     // 对齐方式
const QStringList& decimalPlaces();  // 小数显示位
const QStringList& optionCounts();   // 选项数: index i means (i + 1) * 32 options
const QStringList& labelSoftElements();  // 软元件 of label variables
const QStringList& borderSides();    // 边框类型
const QStringList& borderStyles();   // 边框线宽

// The content text of a time material (GBK) for a display type and format;
// indices outside the lists count as 0.
QByteArray timeSample(int type, int format);

// Number of options for an option-count index.
inline int optionCount(int countIndex) { return (countIndex + 1) * 32; }

}  // namespace content
