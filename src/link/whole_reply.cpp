/*
 * Decides whether the received bytes form one complete reply: either a board frame matched by
 * header, exact declared length and FF FF close, or a buffer whose CRC checks out over all of it.
 */
#include "link/whole_reply.h"

#include "link/tram.h"

namespace {

constexpr quint8 kBoardHeader[4] = {0xFE, 0x5C, 0x4B, 0x89};
constexpr int kBoardLengthEnd = 8;  // header and 32-bit total length
constexpr int kShortestCrcFrame = 4;

bool isWholeBoardFrame(const quint8* b, int n) {
  // It needs at least the header, the length field and the two closing bytes.
  if (n < kBoardLengthEnd + 2) return false;
  for (int i = 0; i < 4; ++i)
    if (b[i] != kBoardHeader[i]) return false;
  // The total length is little-endian in bytes 4 to 7.
  const quint32 total = b[4] | (b[5] << 8) | (b[6] << 16) | (quint32(b[7]) << 24);
  return total == quint32(n) && b[n - 2] == 0xFF && b[n - 1] == 0xFF;
}

}  // namespace

bool isWholeReply(const quint8* bytes, int n) {
  if (!bytes || n <= 0) return false;
  // Below four bytes the CRC test is not tried.
  return isWholeBoardFrame(bytes, n) || (n >= kShortestCrcFrame && TRam::instance().intact(bytes, n));
}
