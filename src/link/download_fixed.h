#pragma once
// "下载固定界面": the static look of display page 1, cut into image blocks of
// bit planes, and one clock area per time material, sent to the display board.
#include <array>

#include <QtGlobal>

#include "link/download_project.h"

class TpicForm;

// The 7 clock data bytes of a time material: display type + 1, display
// format + 1, 0x80, 0x80, colour in both nibbles, font and size, 0.
std::array<quint8, 7> clockBytes(const Tobj& timeMaterial);

// Runs the whole download over pic: the checks, open, the board frames, the
// clock frames and the common ending (bar at 0, link closed). Messages and the
// progress go through pic.op(); the caller shows "正在连接控制卡" before and
// hides the panel after. True when every frame was answered.
bool downloadFixed(TpicForm& pic, const DownloadProject& p);
