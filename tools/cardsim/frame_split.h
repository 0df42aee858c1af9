#pragma once
// Finding frame boundaries in a byte stream from the tool.
#include <QByteArray>

namespace sim {

// The length of the frame at the start of `stream`: > 0 when that frame is
// complete, 0 when more bytes are needed, -1 when the first byte starts no
// frame the card knows (drop it and look again).
int frameLength(const QByteArray& stream);

}  // namespace sim
