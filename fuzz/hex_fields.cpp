// Hex text and hex fields: the frame templates, the property code's fields as
// the downloads and the content dialog read them, and the dialog's numbers.
#include <cstddef>
#include <cstdint>

#include "base/code_fields.h"
#include "fuzz_support.h"
#include "link/download_project.h"
#include "link/hex_text.h"
#include "materials/material.h"
#include "properties/content_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

  const QByteArray bytes = hexTextBytes(text);
  FUZZ_CHECK(bytes.size() <= text.size() / 2);
  // Bytes written as hex text read back as themselves.
  FUZZ_CHECK(hexTextBytes(text.toHex(' ')) == text);

  const int value = codefield::hexValue(text);
  if (text.size() <= 4) FUZZ_CHECK(codefield::hexValue(content::hex4(value)) == value);

  Tobj m;
  m.code = text;
  for (int first = 0; first <= 20; ++first) {
    for (int last = first; last <= first + 5; ++last) {
      codefield::asPresent(m.code, first, last);
      const int field = codefield::zeroFilled(text, first, last);
      FUZZ_CHECK(field >= 0 && field <= 0xFFFF);
    }
    codeDigit(m, first);
  }
  const int number = content::fieldNumber(text);
  FUZZ_CHECK(number >= 0 && number <= 0xFFFF);
  FUZZ_CHECK(content::hex2(number).size() == 2 && content::hex4(number).size() == 4);
  return 0;
}
