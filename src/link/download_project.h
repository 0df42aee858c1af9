#pragma once
// What the two downloads read from the project, the checks they share before
// the link is opened, and the progress panel as both drive it.
#include <QByteArray>
#include <QString>

#include <vector>

#include "materials/material.h"

class Canvas;
class Operator;
class TpicForm;

struct DownloadProject {
  int signWidth = 0;
  int signHeight = 0;
  int colourType = 0;  // 0 single colour, 1 dual colour
  int pageCount = 1;
  QString pictureFolder;
  std::vector<const Tobj*> materials;  // all pages, stacking order (back to front)

  int colourPlanes() const { return colourType == 1 ? 2 : 1; }
};

// The project as the canvas holds it; the materials stay the canvas's own.
DownloadProject downloadProjectOf(const Canvas& canvas, int pageCount);

// The first material in stacking order named prefix (UTF-8) followed by the
// decimal number, or nullptr.
const Tobj* findNumbered(const DownloadProject& p, const char* prefix, int number);

// The label variables 标签变量1 .. 标签变量90 that exist, in number order.
std::vector<const Tobj*> labelVariables(const DownloadProject& p);

// Label pages of a label variable: (hex field of code positions 9..10 and 15) + 1.
int labelPagesOf(const Tobj& m);

// The checks both downloads make before the link is opened: no material
// ("项目无内容"), a page without material ("有空的显示页"), label pages in
// total above 64 ("标签总量超大"). Shows the message (caption "出错提示") and
// returns false at the first that fails.
bool checkProject(const DownloadProject& p, Operator& op);

// The progress panel's label and bar during a download. It starts with the
// label the caller shows before the download, "正在连接控制卡".
class DownloadProgress {
 public:
  explicit DownloadProgress(Operator& op);
  void show(const QString& text, int percent);
  void set(int percent);  // keeps the label
  int value() const { return percent_; }

 private:
  Operator& op_;
  QString text_;
  int percent_ = 0;
};

// The common ending of a download, and of every stop: the bar back to 0 and
// the link closed (harmless when it never opened).
void endDownload(TpicForm& pic, DownloadProgress& progress);

// Code digit at a 1-based position as a number: its character code minus the
// code of "0" (a missing position reads as '\0').
inline int codeDigit(const Tobj& m, int position) { return m.codeAt(position) - '0'; }
