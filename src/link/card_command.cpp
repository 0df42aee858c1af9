/*
 * Maps each card command kind and its outcome to the Chinese texts the window shows: the progress
 * label shown before the command sets its own, the status-bar line with the elapsed time, and the
 * notice for a download cancelled partway.
 */
#include "link/card_command.h"

namespace {

bool isDownload(CardCommandKind kind) {
  return kind == CardCommandKind::DownloadFixed || kind == CardCommandKind::DownloadVariables;
}

QString succeeded(CardCommandKind kind) {
  // Every enumerator has a case here and in the two switches below, so the trailing empty return
  // is reached only for a value outside the enum.
  switch (kind) {
    case CardCommandKind::DownloadFixed:
    case CardCommandKind::DownloadVariables:
      return QStringLiteral("下载完成");
    case CardCommandKind::Clock:
      return QStringLiteral("时钟已同步");
    case CardCommandKind::ReadConfig:
      return QStringLiteral("已读取控制卡配置");
    case CardCommandKind::WriteConfig:
      return QStringLiteral("控制卡配置已保存");
  }
  return {};
}

QString failed(CardCommandKind kind) {
  switch (kind) {
    case CardCommandKind::DownloadFixed:
    case CardCommandKind::DownloadVariables:
      return QStringLiteral("下载未完成");
    case CardCommandKind::Clock:
      return QStringLiteral("时钟未同步");
    case CardCommandKind::ReadConfig:
      return QStringLiteral("未读到控制卡配置");
    case CardCommandKind::WriteConfig:
      return QStringLiteral("控制卡配置未保存");
  }
  return {};
}

}  // namespace

QString commandLabel(CardCommandKind kind) {
  switch (kind) {
    case CardCommandKind::DownloadFixed:
    case CardCommandKind::DownloadVariables:
      return QStringLiteral("正在连接控制卡");
    case CardCommandKind::Clock:
      return QStringLiteral("正在下发电脑时钟");
    case CardCommandKind::ReadConfig:
      return QStringLiteral("正在读取控制卡配置");
    case CardCommandKind::WriteConfig:
      return QStringLiteral("正在保存控制卡配置");
  }
  return {};
}

QString statusLine(const CardCommandResult& r) {
  // A cancel gets no elapsed time and no per-kind text.
  if (r.outcome == CommandOutcome::Cancelled) return QStringLiteral("已取消");
  const QString what = r.outcome == CommandOutcome::Succeeded ? succeeded(r.kind) : failed(r.kind);
  // For example, a clock command that succeeded after 0.46 seconds gives the clock success text
  // followed by the time with one decimal, "0.5".
  return what + QStringLiteral("，用时 %1 秒").arg(r.seconds, 0, 'f', 1);
}

std::optional<Notice> cancelNotice(const CardCommandResult& r) {
  // A cancel before any frame went out, or a cancel of a clock or config command, needs no notice.
  if (r.outcome != CommandOutcome::Cancelled || !isDownload(r.kind) || r.framesSent == 0)
    return std::nullopt;
  return Notice{QStringLiteral("下载已取消，控制卡上可能只有部分下载的内容，请重新下载"),
                QStringLiteral("下载提示")};
}
