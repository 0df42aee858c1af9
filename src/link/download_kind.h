#pragma once
// The two downloads by name, for the code that runs either.
#include "link/download_fixed.h"
#include "link/download_variables.h"

enum class DownloadKind { Fixed, Variables };

using DownloadFunction = bool (*)(TpicForm&, const DownloadProject&);

inline DownloadFunction downloadFunction(DownloadKind kind) {
  return kind == DownloadKind::Fixed ? downloadFixed : downloadVariables;
}
