#pragma once
// The commands that talk to the controller card, and how one ended.
#include <QString>

#include <optional>

#include "link/card_config.h"

enum class CardCommandKind { DownloadFixed, DownloadVariables, Clock, ReadConfig, WriteConfig };
enum class CommandOutcome { Succeeded, Failed, Cancelled };

struct CardCommandResult {
  CardCommandKind kind = CardCommandKind::DownloadFixed;
  CommandOutcome outcome = CommandOutcome::Failed;
  double seconds = 0;  // from the start of the command to its end
  int framesSent = 0;
  std::optional<SerialConfig> config;           // ReadConfig: the card's settings
  SaveOutcome save = SaveOutcome::NotOpened;    // WriteConfig
};

// The progress text a command shows before it sets its own.
QString commandLabel(CardCommandKind kind);

// The status bar's line for a command that ended: "下载完成，用时 3.3 秒",
// "时钟已同步，用时 0.5 秒", ..., "已取消".
QString statusLine(const CardCommandResult& result);

// A download cancelled after frames went out may have left part of it on the
// card; what the person is told then (text, caption). Empty when nothing needs saying.
struct Notice {
  QString text, caption;
};
std::optional<Notice> cancelNotice(const CardCommandResult& result);
