#pragma once
// Loads a project file through the editor core, as the editor's Open does,
// with an operator that writes messages to stderr.
#include <memory>
#include <optional>

#include "app/editor.h"
#include "cli/cli_operator.h"

struct CliProject {
  CliOperator op;
  Editor editor{op};
};

// The project at path, loaded with the picture folder beside it (../bmp/ of
// its prg/ folder) or the program folder's. A missing or unreadable file is
// reported on stderr and gives nothing.
std::unique_ptr<CliProject> loadProjectForCli(const QString& path);
