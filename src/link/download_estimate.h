#pragma once
// How much a download sends and how long it takes: its frames and bytes, and
// the seconds that the specified waits and pacing imply for a card that
// answers every frame at once; on a serial line the bytes also take their
// time at 19200 baud.
#include <QString>
#include <QtGlobal>

#include <optional>

#include "link/download_kind.h"
#include "link/link_settings.h"

struct DownloadEstimate {
  int frames = 0;
  qint64 bytes = 0;
  double seconds = 0;
};

// Runs the download itself over a link that answers every frame at once and a
// clock that only counts, so the frames are exactly those the real download
// sends. Nothing when the download refuses the project; *refusal then holds
// its message.
// With fast replies (settings.fast) each receive ends as the reply comes.
std::optional<DownloadEstimate> estimateDownload(const DownloadProject& p, DownloadKind kind,
                                                 const LinkSettings& settings,
                                                 QString* refusal = nullptr);

// The estimate as the progress panel shows it.
QString estimateText(const DownloadEstimate& e);
