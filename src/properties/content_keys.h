#pragma once
// Which typed characters the fields of the content dialog take.
#include <QByteArray>
#include <QChar>

namespace content {

enum class KeyField {
  Free,            // the text, 显示值 of the character and label variables
  TableList,       // 列宽组合, 行高组合, the picture file
  Address,         // 地址 of every variable tab, 字符字节数, 寄存器地址
  NumericDisplay,  // 显示值 of the numeric variable
  OptionTable,     // grid8; `current` is column 1 of the current row
};

// Backspace is the character '\b'. Keys that type no character (arrows,
// Delete) never come here.
bool keyAccepted(KeyField field, const QByteArray& current, QChar typed);

}  // namespace content
