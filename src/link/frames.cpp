/*
 * Every builder starts at position 0 and compares the final position with the length it declares,
 * so a frame whose appends overflowed, or whose size differs from that length, returns false.
 * startBoardFrame writes the shared head of board frames: header, little-endian total length,
 * command and body length. Area content wraps packed pixels or clock bytes in one fixed layout
 * that differs only in descriptor and trailer.
 */
#include "link/frames.h"

#include <QDate>
#include <QTime>

namespace {

const QByteArray kBoardHeader = "FE 5C 4B 89";

// Header, total length and command; the body length follows at offset 13.
void startBoardFrame(SendBuffer& buf, quint32 total, const char* command, quint32 body) {
  buf.start(0);
  buf.appendHexText(kBoardHeader);
  buf.appendLong(total);
  buf.appendHexText(command);
  buf.appendLong(body);
}

// A wrong-length id only clears valid; the record is still written, and buildProjectList then
// returns false. Each record is 9 + 1 + 12 + 17 = 39 bytes, the 39 per area in the list length.
void appendArea(SendBuffer& buf, const AreaRecord& a, bool& valid) {
  if (a.id.size() != 9) valid = false;
  buf.appendText(a.id);
  buf.appendByte(a.type);
  buf.appendGeometry(a.x, a.y, a.w, a.h);
  buf.appendHexText("31 30 30 30 30 30 30 30 30 30 23 30 31 23 31 30 3B");
}

bool finish(SendBuffer& buf, qsizetype expected) { return buf.ok() && buf.position() == expected; }

bool buildAreaContent(SendBuffer& buf, const QByteArray& areaId, const QByteArray& descriptor,
                      const QByteArray& data, const char* trailer) {
  if (areaId.size() != 9) return false;
  const qsizetype d = data.size();
  // Data larger than the whole buffer is refused before any write; the finish check still catches
  // frames that overflow with the fixed part added.
  if (d > SendBuffer::kSize) return false;
  // The fixed part is 17 head bytes, the 9-byte id, 4, 20, the 6-byte descriptor, 4, the 4-byte
  // length, a 10-byte trailer and 5, which is 79. Example: 100 data bytes give a total of 179 and
  // a body of 160.
  startBoardFrame(buf, static_cast<quint32>(79 + d), "31 00 00 F7 05", static_cast<quint32>(60 + d));
  buf.appendText(areaId);
  buf.appendHexText("2C 09 08 FF");
  buf.appendHexText("30 31 30 31 30 31 39 39 31 32 33 31 0E 00 00 00 55 AA 00 00");
  buf.appendText(descriptor);
  buf.appendHexText("01 00 00 00");
  buf.appendLong(static_cast<quint32>(d + 10));
  buf.appendText(data);
  buf.appendHexText(trailer);
  buf.appendHexText("2D 31 2C FF FF");
  return finish(buf, 79 + d);
}

}  // namespace

bool buildPreamble(SendBuffer& buf) {
  buf.start(0);
  buf.appendHexText("F7 C5 B4 98 FF FF");
  return finish(buf, 6);
}

bool buildBoardQuery(SendBuffer& buf) {
  buf.start(0);
  buf.appendHexText("FE 5C 4B 89 13 00 00 00 F2 00 00 B2 F5 00 00 00 00 FF FF");
  return finish(buf, 19);
}

// Example: page 1, block 5 gives "999900105".
QByteArray imageAreaId(int page, int block) {
  return "999900" + QByteArray::number(page * 100 + block);
}

QByteArray clockAreaId(const QByteArray& number) {
  // Example: "7" becomes "008800007"; a number longer than 5 characters is not cut, and the longer
  // id fails the 9-character checks.
  return "0088" + number.rightJustified(5, '0');
}

bool buildProjectList(SendBuffer& buf, const QList<AreaRecord>& areas) {
  // 41 is the 17 head bytes, the 9 characters, 13 bytes and the closing FF FF; each area adds 39.
  // Example: 3 areas give 158 bytes.
  const qsizetype total = 41 + 39 * areas.size();
  if (total > SendBuffer::kSize) return false;
  startBoardFrame(buf, static_cast<quint32>(total), "22 00 00 76 91",
                  static_cast<quint32>(22 + 39 * areas.size()));
  buf.appendText("162231722");
  buf.appendHexText("2C 30 30 3A 30 30 2D 32 34 3A 30 30 2E");
  bool valid = true;
  for (const AreaRecord& a : areas) appendArea(buf, a, valid);
  buf.appendHexText("FF FF");
  return valid && finish(buf, total);
}

bool buildImageBlock(SendBuffer& buf, const QByteArray& areaId, int planes, const QByteArray& data) {
  // The plane count chooses the descriptor, so any other value is refused before the buffer is
  // touched.
  if (planes != 1 && planes != 2) return false;
  return buildAreaContent(buf, areaId, planes == 1 ? "811111" : "811121", data,
                          "FF 00 01 00 01 00 01 00 01 BD");
}

bool buildClockArea(SendBuffer& buf, const QByteArray& areaId, int planes,
                    const std::array<quint8, 7>& clockBytes) {
  QByteArray data(reinterpret_cast<const char*>(clockBytes.data()), 7);
  return buildAreaContent(buf, areaId, planes == 1 ? "111111" : "111121", data,
                          "FF 00 01 00 01 00 01 00 63 D1");
}

bool buildConfigRead(SendBuffer& buf) {
  buf.start(0);
  buf.appendHexText("F1 6F 00 04");
  return finish(buf, 4);
}

bool buildConfigWrite(SendBuffer& buf, int deviceId, int baudIndex, int parityIndex) {
  buf.start(0);
  buf.appendHexText("F1 DE 00 04");
  buf.appendByte(deviceId);
  buf.appendByte(baudIndex);
  buf.appendByte(parityIndex);
  buf.appendByte(0);
  return finish(buf, 8);
}

bool buildTableBlock(SendBuffer& buf, int block, const QByteArray& payload) {
  // The block number goes into one byte, so 0 and values above 255 are refused.
  if (block < 1 || block > 255) return false;
  buf.start(0);
  buf.appendByte(0xF1);
  buf.appendByte(0xDE);
  buf.appendByte(block);
  buf.appendByte(0);
  // The payload is cut or zero-padded to exactly 512 bytes, so the frame is always 4 + 512 = 516.
  QByteArray page = payload.left(512);
  page.append(QByteArray(512 - page.size(), '\0'));
  buf.appendText(page);
  return finish(buf, 516);
}

std::array<quint16, 8> clockRegisters(const QDateTime& local) {
  const QDate d = local.date();
  const QTime t = local.time();
  // The fourth register is QDate::weekNumber, the ISO week of the year; the eighth is always 1.
  return {static_cast<quint16>(d.year()), static_cast<quint16>(d.month()),
          static_cast<quint16>(d.day()),  static_cast<quint16>(d.weekNumber()),
          static_cast<quint16>(t.hour()), static_cast<quint16>(t.minute()),
          static_cast<quint16>(t.second()), 1};
}

bool buildClockFrame(SendBuffer& buf, const QDateTime& local) {
  buf.start(0);
  // Seven head bytes plus eight 16-bit registers make the 23 bytes checked below.
  buf.appendHexText("01 10 02 00 00 08 10");
  for (quint16 r : clockRegisters(local)) buf.appendWord(r);
  return finish(buf, 23);
}
