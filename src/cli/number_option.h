#pragma once
// Reading the number that follows an option such as --page.
#include <QStringList>

// The value after the option at args[i] as a number within [low, high]; moves
// i onto it. False when there is none or it is not such a number.
inline bool numberOption(const QStringList& args, qsizetype& i, int low, int high, int* value) {
  if (i + 1 >= args.size()) return false;
  bool ok = false;
  *value = args[++i].toInt(&ok);
  return ok && *value >= low && *value <= high;
}
