#pragma once
// Runs a program as a process of its own and measures it from outside: wall
// time from start to exit, and the peak resident memory the kernel reports.
#include <QStringList>

struct ProcessRun {
  int exitCode = -1;    // -1 when it could not be started or did not exit
  double seconds = 0;
  long peakKb = 0;      // largest resident set, in KiB
};

// argv[0] is the program; its output goes to /dev/null.
ProcessRun runProcess(const QStringList& argv);

// The median of the values.
double median(QList<double> values);
