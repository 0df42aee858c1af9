#pragma once
// Finding frame boundaries in a byte stream from the tool.
#include <QByteArrayView>

namespace sim {

// The length of the frame at the start of `stream`: > 0 when that frame is
// complete, 0 when more bytes are needed, -1 when the first byte starts no
// frame the card knows (drop it and look again). Looks at no more than the
// first 8 bytes, so a search over a stream stays linear.
int frameLength(QByteArrayView stream);

// How many bytes from the start of `stream` start no frame: the offset of the
// first byte that could start one, or the stream's size.
qsizetype junkLength(QByteArrayView stream);

}  // namespace sim
