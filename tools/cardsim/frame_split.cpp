/*
 * Decides where the next frame ends from the stream's first byte and a short header. A known
 * leading byte selects a fixed length, a fixed prefix or a length stored in the header, and any
 * other byte is unusable. junkLength skips unusable bytes one at a time until frameLength accepts
 * a position.
 */
#include "frame_split.h"

#include <QtGlobal>

namespace sim {

namespace {

quint8 at(QByteArrayView s, qsizetype i) { return static_cast<quint8>(s[i]); }

// Whether the stream's first bytes agree with `prefix` as far as they go.
int matchPrefix(QByteArrayView stream, QByteArrayView prefix) {
  const qsizetype n = qMin(stream.size(), prefix.size());
  for (qsizetype i = 0; i < n; ++i)
    if (stream[i] != prefix[i]) return -1;
  // Returns -1 on a mismatch, 1 once the whole prefix is present, and 0 while the stream is still
  // shorter than the prefix.
  return n == prefix.size() ? 1 : 0;
}

int need(QByteArrayView stream, int length) { return stream.size() >= length ? length : 0; }

}  // namespace

int frameLength(QByteArrayView s) {
  if (s.isEmpty()) return 0;
  switch (at(s, 0)) {
    case 0xF7: {
      int m = matchPrefix(s, "\xF7\xC5\xB4\x98\xFF\xFF");
      return m < 0 ? -1 : (m == 0 ? 0 : 6);
    }
    case 0xFE: {
      int m = matchPrefix(s, "\xFE\x5C\x4B\x89");
      if (m < 0) return -1;
      if (s.size() < 8) return 0;
      // Little-endian total in bytes 4 to 7, so 0x20 0 0 0 gives 32.
      const quint32 total = at(s, 4) | (at(s, 5) << 8) | (at(s, 6) << 16) | (quint32(at(s, 7)) << 24);
      if (total < 19 || total > 65536) return -1;
      return need(s, static_cast<int>(total));
    }
    case 0xF1: {
      if (s.size() < 3) return 0;
      if (at(s, 1) == 0x6F) return need(s, 6);
      if (at(s, 1) != 0xDE) return -1;
      return need(s, at(s, 2) == 0 ? 10 : 518);
    }
    case 0x01: {
      if (s.size() < 2) return 0;
      return at(s, 1) == 0x10 ? need(s, 25) : -1;
    }
    default:
      return -1;
  }
}

qsizetype junkLength(QByteArrayView s) {
  qsizetype skip = 0;
  while (skip < s.size() && frameLength(s.sliced(skip)) < 0) ++skip;
  return skip;
}

}  // namespace sim
