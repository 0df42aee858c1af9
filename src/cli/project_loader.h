#pragma once
// Loads a project file through the editor core, as the editor's Open does,
// with an operator that writes messages to stderr.
#include <memory>
#include <optional>

#include "app/editor.h"
#include "app/operator.h"

class LoaderOperator : public Operator {
 public:
  void message(const QString& text, const QString& caption) override;
  Answer question(const QString&, const QString&, Buttons buttons) override {
    return buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
  }
  QString openFile(const QString&, const QString&) override { return QString(); }
  QString saveFile(const QString&, const QString&, const QString&) override { return QString(); }
  void progress(const QString&, int) override {}
  void progressHide() override {}
  // Messages shown so far.
  QStringList messages;
};

struct CliProject {
  LoaderOperator op;
  Editor editor{op};
};

// The project at path, loaded with the picture folder beside it (../bmp/ of
// its prg/ folder) or beside the executable. A missing file is reported on
// stderr and gives nothing.
std::unique_ptr<CliProject> loadProjectForCli(const QString& path);
