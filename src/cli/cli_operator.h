#pragma once
// The operator of the command line: messages go to stderr, questions are
// answered Cancel and file choosers cancelled.
#include <QStringList>

#include "base/operator.h"

class CliOperator : public Operator {
 public:
  void message(const QString& text, const QString& caption) override;
  Answer question(const QString& text, const QString& caption, Buttons buttons) override;
  QString openFile(const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
  void progress(const QString&, int) override {}
  void progressHide() override {}

  QStringList messages;  // shown so far
};
