#pragma once
// An operator that answers from scripted lists and records every call.
#include <QList>
#include <QString>
#include <QStringList>

#include "base/operator.h"

class ScriptedOperator : public Operator {
 public:
  struct Call {
    QString kind;  // "message", "question", "open", "save", "progress", "progressHide"
    QString text;
    QString caption;
  };

  QList<Answer> answers;      // taken in order by question(); Cancel when empty
  QStringList files;          // taken in order by openFile/saveFile; "" (cancel) when empty
  QList<Call> calls;

  void message(const QString& text, const QString& caption) override {
    calls.append({"message", text, caption});
  }
  Answer question(const QString& text, const QString& caption, Buttons) override {
    calls.append({"question", text, caption});
    return answers.isEmpty() ? Answer::Cancel : answers.takeFirst();
  }
  QString openFile(const QString& filter, const QString& folder) override {
    calls.append({"open", filter, folder});
    return files.isEmpty() ? QString() : files.takeFirst();
  }
  QString saveFile(const QString& filter, const QString& folder, const QString& preset) override {
    calls.append({"save", filter, folder + "|" + preset});
    return files.isEmpty() ? QString() : files.takeFirst();
  }
  void progress(const QString& text, int percent) override {
    calls.append({"progress", text, QString::number(percent)});
  }
  void progressHide() override { calls.append({"progressHide", {}, {}}); }

  QList<Call> messages() const {
    QList<Call> out;
    for (const Call& c : calls)
      if (c.kind == "message") out.append(c);
    return out;
  }
};
