/*
 * Filters the keys typed into content fields: number fields accept only listed ASCII characters,
 * option labels stop growing at 16 bytes, and free fields accept every key.
 */
#include "properties/content_keys.h"

namespace content {

namespace {

constexpr int kOptionLabelLimit = 16;

bool oneOf(QChar typed, const char* accepted) {
  // NUL and non-ASCII characters are refused before the narrowing cast, so a character above 0x7F
  // cannot pass as a listed byte.
  return typed.unicode() != 0 && typed.unicode() < 0x80 &&
         QByteArray(accepted).contains(static_cast<char>(typed.unicode()));
}

}  // namespace

bool keyAccepted(KeyField field, const QByteArray& current, QChar typed) {
  switch (field) {
    case KeyField::Free:
      return true;
    case KeyField::TableList:
      return oneOf(typed, "0123456789,");
    case KeyField::Address:
      return oneOf(typed, "0123456789");
    case KeyField::NumericDisplay:
      return oneOf(typed, "0123456789-.");
    case KeyField::OptionTable:
      // At 16 bytes every key but backspace is refused, which still lets the label be shortened.
      return current.size() < kOptionLabelLimit || typed == QChar('\b');
  }
  return true;
}

}  // namespace content
