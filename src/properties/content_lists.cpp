/*
 * Each list is built once, on its first call, as a function-local static and returned by
 * reference, so callers see the same items in the same index order every time. timeSample picks
 * one fixed sample text from an 11 by 3 table and returns it encoded as GBK.
 */
#include "properties/content_lists.h"

#include "base/gbk.h"
#include "properties/content_codes.h"

namespace content {

const QStringList& timeTypes() {
  static const QStringList items{"年月日星期时分秒", "年月日", "时分秒", "时分", "星期", "年",
                                 "月", "日", "时", "分", "秒"};
  return items;
}

const QStringList& timeFormats() {
  static const QStringList items{"YYYY年MM月DD日 HH时MM分SS秒", "YYYY-MM-DD HH:MM:SS",
                                 "MM/DD/YYYY HH:MM:SS "};
  return items;
}

const QStringList& registerSoftElements() {
  static const QStringList items{"寄存D"};
  return items;
}

const QStringList& numberTypes() {
  static const QStringList items{"浮点数", "单字数", "双字数"};
  return items;
}

const QStringList& alignments() {
  static const QStringList items{"靠左", "靠右"};
  return items;
}

const QStringList& decimalPlaces() {
  static const QStringList items{"0", "1", "2", "3"};
  return items;
}

const QStringList& optionCounts() {
  static const QStringList items{"32", "64", "96", "128", "160", "192", "224", "256"};
  return items;
}

const QStringList& labelSoftElements() {
  static const QStringList items{"线圈Y", "线圈X", "寄存D"};
  return items;
}

const QStringList& borderSides() {
  static const QStringList items{"靠外", "靠内"};
  return items;
}

const QStringList& borderStyles() {
  static const QStringList items{"单点", "双点"};
  return items;
}

// Rows line up with the 11 entries of timeTypes and columns with the 3 entries of timeFormats, so
// type 1 with format 1 gives 2017-01-15.
QByteArray timeSample(int type, int format) {
  static const char* const samples[11][3] = {
      {"2017年01月15日 周日 12时31分25秒", "2017-01-15 12:31:25", "15/01/2017 12:31:25"},
      {"2017年01月15日", "2017-01-15", "15/01/2017"},
      {"12时00分00秒", "12:31:25", "12:31:25"},
      {"12时00分", "12:00", "12:00"},
      {"星期日", "Sun", "Sun"},
      {"2017年", "2017", "2017"},
      {"01月", "01", "01"},
      {"01日", "01", "01"},
      {"12时", "12", "12"},
      {"01分", "31", "31"},
      {"01秒", "25", "25"},
  };
  // The literal is decoded from UTF-8 and then re-encoded with gbk::encode, the encoding in which
  // content texts are kept.
  return gbk::encode(QString::fromUtf8(samples[listIndex(type, 11)][listIndex(format, 3)]));
}

}  // namespace content
