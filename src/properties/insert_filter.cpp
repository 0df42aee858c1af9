/*
 * Filters only the stretch of an edit that differs from the last accepted text; the common prefix
 * and suffix stay as they are.
 */
#include "properties/insert_filter.h"

#include <algorithm>

InsertFilter::InsertFilter(std::function<bool(QChar)> accepts, QObject* parent)
    : QValidator(parent), accepts_(std::move(accepts)) {}

QValidator::State InsertFilter::validate(QString& input, int& pos) const {
  const qsizetype limit = std::min(input.size(), last_.size());
  qsizetype head = 0;
  while (head < limit && input[head] == last_[head]) ++head;
  qsizetype tail = 0;
  while (tail < limit - head && input[input.size() - 1 - tail] == last_[last_.size() - 1 - tail]) ++tail;
  QString kept = input.left(head);
  int cursor = pos;
  const qsizetype end = input.size() - tail;
  // Example: last_ is "1" and a paste gives "1a5" with pos 3. Head is 1 and tail is 0, so 'a' is
  // dropped and pulls the cursor back to 2, and the field becomes "15".
  for (qsizetype i = head; i < end; ++i) {
    if (accepts_(input[i])) {
      kept += input[i];
    } else if (i < pos) {
      --cursor;
    }
  }
  // Nothing of what came in is taken: the field stays as it was, selection and all.
  if (end > head && kept.size() == head) return Invalid;
  kept += input.right(tail);
  input = kept;
  pos = std::clamp(cursor, 0, static_cast<int>(input.size()));
  last_ = input;
  return Acceptable;
}
