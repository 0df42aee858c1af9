#pragma once
// When the bytes received so far make one whole reply, for a receive that
// returns as soon as its reply is in rather than after a fixed sleep.
#include <QtGlobal>

// True for one whole frame of either kind the card answers with: a board
// frame (board header, its total length reached exactly, closing FF FF), or a
// frame that closes with its own CRC-16/MODBUS (card command and clock replies).
bool isWholeReply(const quint8* bytes, int n);
