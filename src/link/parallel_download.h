#pragma once
// One project sent to many cards at once, each over a link of its own.
#include <QStringList>

#include <vector>

#include "link/download_kind.h"
#include "link/link.h"

struct CardAddress {
  LinkSettings settings;
  LinkPorts ports;
};

struct CardReport {
  bool ok = false;
  QStringList messages;  // what the download said, in order
  int frames = 0;        // frames sent
  double seconds = 0;
};

// Runs the download for every card on threads of their own, at most `jobs`
// cards at a time. A card that fails or never answers holds only its own
// thread, and only for the download's own time-outs. The reports are in the
// order of the cards. The project is only read, by all threads at once.
std::vector<CardReport> downloadToCards(const DownloadProject& p, DownloadKind kind,
                                        const std::vector<CardAddress>& cards, int jobs,
                                        LinkFactory factory = makeLink);
