#pragma once
// Scripted answers of a display board for the fixed-interface download.
#include <QByteArray>

#include <functional>

using BoardAnswer = std::function<QByteArray(const QByteArray&, int)>;

// 38 bytes to the query, 19 to every other board frame, nothing to the
// preamble; from frame `silentFrom` on (when > 0) nothing.
inline BoardAnswer board(int silentFrom = 0, int queryLength = 38) {
  return [=](const QByteArray& frame, int n) -> QByteArray {
    if (silentFrom > 0 && n >= silentFrom) return {};
    if (frame.startsWith("\xF7")) return {};
    if (frame.mid(8, 5) == QByteArray::fromHex("F20000B2F5")) return QByteArray(queryLength, 'q');
    return QByteArray(19, 'a');
  };
}
