#pragma once
// The character filter of a text field, applied to what is typed or pasted
// into it: characters the field does not take are dropped, the rest goes in.
// Text that was already there stays as it is, and editing keys (Backspace,
// Delete, select all, copy, undo) work as in any text field.
#include <QString>
#include <QValidator>

#include <functional>

class InsertFilter : public QValidator {
  Q_OBJECT

 public:
  explicit InsertFilter(std::function<bool(QChar)> accepts, QObject* parent = nullptr);

  // The field is being filled with this text by the program: it is taken as it is.
  void trust(const QString& text) { last_ = text; }

  // Keeps what input shares with the text last seen at its start and end and
  // filters the part between them, the part that was typed or pasted. Invalid
  // (the change is refused) when nothing of that part is taken.
  State validate(QString& input, int& pos) const override;

 private:
  std::function<bool(QChar)> accepts_;
  mutable QString last_;
};
