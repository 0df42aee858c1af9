#pragma once
// Which transport a command opens and where it leads; the editor keeps these
// in sys.ini and on the toolbar.
#include <QString>

// The link settings the toolbar holds: port text `comm`, address `IPstr`, link type `fsk`.
struct LinkSettings {
  QString comm = QStringLiteral("COM1");
  QString address = QStringLiteral("192.168.1.7");
  int type = 0;  // 0 TCP, 1 UDP, 2 COM
  // Fast replies: a receive ends as soon as its whole reply is in instead of
  // sleeping 500 ms first. Not in sys.ini; the editor keeps it in its own file.
  bool fast = false;
};
