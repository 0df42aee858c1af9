#pragma once
// "下载变量": the variable table (one 12-byte record per numeric, character
// and label variable) in two 512-byte halves, then the label pages, each as a
// card command frame through the confirmed exchange.
#include <QByteArray>

#include "link/download_project.h"

class TpicForm;

// The 1024 bytes of the variable table: the count of variable materials, 0,
// ten zeros, the records of 数值变量1..90, 字符变量1..90 and 标签变量1..90,
// a closing 0 and zeros after it. Records past the 1024th byte are cut; the
// download refuses such a project.
QByteArray variableTable(const DownloadProject& p);

// Runs the whole download over pic: the checks (those of checkProject, then
// more than 84 records: "变量总量超过84个", caption "出错提示"), open, the
// two table halves, the label pages and the common ending (bar at 0, link
// closed). Messages and the progress go through pic.op(); the caller shows
// "正在连接控制卡" before and hides the panel after. True when every frame was answered.
bool downloadVariables(TpicForm& pic, const DownloadProject& p);
