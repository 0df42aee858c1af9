#pragma once
// The shape shared by the subcommands that turn a project into one file:
// PROJECT.prg [-o OUT]; the file's own bytes go to stdout without -o.
#include <QByteArray>
#include <QStringList>

#include <functional>

#include "cli/project_loader.h"

int runProjectExport(const QStringList& args, const char* usage,
                     const std::function<QByteArray(CliProject&)>& fileOf);
