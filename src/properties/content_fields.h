#pragma once
// Everything the content dialog shows, one group per tab. Texts are GBK bytes;
// list choices are item indices. The dialog is reused: fields of the tabs that
// are not shown keep what they last held.
#include <QByteArray>
#include <QList>

// One row of the label variable's option table `grid8`.
struct OptionRow {
  QByteArray label;   // 标签内容, at most 15 bytes are stored
  QByteArray colour;  // 颜色: its first byte is stored
  bool operator==(const OptionRow&) const = default;
};

struct ContentFields {
  bool locked = false;  // 锁定位置

  QByteArray text;  // 字符

  struct {
    QByteArray columns;  // 列宽组合
    QByteArray rows;     // 行高组合
  } table;

  QByteArray pictureFile;  // 图片文件

  struct {
    int type = 0;    // 显示类型
    int format = 0;  // 显示格式
  } time;

  struct {
    QByteArray display;    // 显示值
    QByteArray address;    // 地址
    QByteArray byteCount;  // 字符字节数
    int softElement = 0;
  } character;

  struct {
    QByteArray display;
    int numberType = 0;
    int alignment = 0;
    int decimals = 0;
    QByteArray address;
    int softElement = 0;
  } numeric;

  struct {
    QByteArray display;
    QByteArray address;
    int countIndex = 0;  // 选项数
    int softElement = 0;
    QList<OptionRow> options;
  } label;

  struct {
    int side = 0;   // 边框类型
    int style = 0;  // 边框线宽
    QByteArray address;  // 寄存器地址
  } border;
};
