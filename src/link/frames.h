#pragma once
// Builders of every frame the tool sends. Each starts the send buffer at
// position 0, writes the whole frame and returns false when it does not fit
// or a field is out of its range (the frame must then not be sent). The frame
// length is the buffer's write position afterwards. Card command frames and
// the clock frame get their CRC from the confirmed exchange, not from here.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QtGlobal>

#include <array>

#include "link/frame_buffer.h"

// Board frames (display-board protocol, no checksum).
bool buildPreamble(SendBuffer& buf);
bool buildBoardQuery(SendBuffer& buf);

// One area of the project list.
struct AreaRecord {
  QByteArray id;  // 9 ASCII characters
  char type;      // '8' image block, '1' clock
  int x, y, w, h; // pixels on the card (y already offset)
};

// "999900" followed by page * 100 + block index.
QByteArray imageAreaId(int page, int block);
// "0088" followed by the material's number padded with '0' to 5 characters.
QByteArray clockAreaId(const QByteArray& number);

bool buildProjectList(SendBuffer& buf, const QList<AreaRecord>& areas);

// Area content of an image block: data is the packed pixels (D bytes).
bool buildImageBlock(SendBuffer& buf, const QByteArray& areaId, int planes, const QByteArray& data);
// Area content of a clock: the 7 clock data bytes.
bool buildClockArea(SendBuffer& buf, const QByteArray& areaId, int planes,
                    const std::array<quint8, 7>& clockBytes);

// Card command frames.
bool buildConfigRead(SendBuffer& buf);
bool buildConfigWrite(SendBuffer& buf, int deviceId, int baudIndex, int parityIndex);
// A 512-byte block: 1 and 2 the variable table halves, 3 and up the label
// pages. A shorter payload is padded with zeros, a longer one cut.
bool buildTableBlock(SendBuffer& buf, int block, const QByteArray& payload);

// The clock frame (Modbus function 16) with the eight clock registers.
std::array<quint16, 8> clockRegisters(const QDateTime& local);
bool buildClockFrame(SendBuffer& buf, const QDateTime& local);
