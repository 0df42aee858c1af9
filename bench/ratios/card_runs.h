#pragma once
// Downloads through ledsign-cli to a fresh virtual card on loopback TCP, and
// the floor of the waits and the pacing the link layer must keep for the
// frames the card received.
#include <QList>
#include <QString>

struct DownloadRun {
  bool ok = false;
  double seconds = 0;       // the whole ledsign-cli process
  double floorSeconds = 0;  // pacing and sleeps of the frames sent
};

// what: "fixed" or "variables". The card's log and output go to scratch.
DownloadRun downloadOnce(const QString& buildDir, const QString& project, const QString& what,
                         bool fast, const QString& scratch);

// The floor for frames of these lengths: (n + 1) x 501 ticks of 100 ns of
// pacing per frame, 500 ms before every receive, and for the fixed interface
// 500 ms after the preamble (which gets no receive), 1000 ms after the
// project list and 200 ms at the end.
double floorSeconds(const QString& what, const QList<int>& frameLengths);
