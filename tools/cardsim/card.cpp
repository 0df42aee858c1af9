/*
 * Simulates a controller card. Each complete frame is classified by its first byte as a preamble,
 * a board frame, a CRC-checked card frame or, failing those, a clock frame; it is then logged as
 * one JSON line and answered with a built reply. State carries across frames: the RS485 id, baud
 * and parity, loaded from and saved to the state file; the area list from the last project-list
 * frame, which area-content frames need before they can paint; the 1024-byte variable table,
 * filled from two 512-byte halves; and the page image written to page.png.
 */
#include "card.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

#include "crc.h"

namespace sim {

namespace {

// Bytes are read unsigned so that values above 0x7F do not turn negative.
quint8 u8(const QByteArray& f, int i) { return static_cast<quint8>(f[i]); }
// Little-endian. The top byte is widened to quint32 before the 24-bit shift, because shifting 0x80
// or more into bit 31 of an int overflows.
quint32 le32(const QByteArray& f, int i) {
  return u8(f, i) | (u8(f, i + 1) << 8) | (u8(f, i + 2) << 16) | (quint32(u8(f, i + 3)) << 24);
}
// Big-endian: for example, bytes 01 02 give 258.
int be16(const QByteArray& f, int i) { return (u8(f, i) << 8) | u8(f, i + 1); }
QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

// Reads three ASCII decimal digits, so "012" gives 12.
int digits3(const QByteArray& f, int i) {
  int v = 0;
  for (int k = 0; k < 3; ++k) v = v * 10 + (f[i + k] - '0');
  return v;
}

// A board reply: header, total length, the command echoed, no body.
QByteArray boardAck(const QByteArray& command, int total) {
  // Lays out the header, the total as four little-endian bytes, the five-byte command, zero fill
  // and two FF bytes. For a total of 19 that is 4 + 4 + 5 + 4 + 2 bytes.
  QByteArray r = QByteArray::fromHex("FE5C4B89");
  for (int i = 0; i < 4; ++i) r.append(static_cast<char>((total >> (8 * i)) & 0xFF));
  r.append(command);
  r.append(QByteArray(total - r.size() - 2, '\0'));
  r.append("\xFF\xFF", 2);
  return r;
}

}  // namespace

// The log is opened for appending, so entries from earlier runs stay. The saved RS485 settings
// then replace the defaults.
Card::Card(CardOptions options) : options_(std::move(options)) {
  if (!options_.logPath.isEmpty()) {
    log_.setFileName(options_.logPath);
    log_.open(QIODevice::WriteOnly | QIODevice::Append);
  }
  if (!options_.outDir.isEmpty()) QDir().mkpath(options_.outDir);
  loadState();
}

QByteArray Card::receive(const QByteArray& frame) {
  // frames_ counts every frame, including preambles and unknown ones, so answerFrom 3 leaves the
  // first two frames unanswered whatever they were.
  ++frames_;
  QJsonObject entry{{"frame", frames_}, {"length", frame.size()}, {"hex", hex(frame)}};
  QByteArray reply = understand(frame, entry);
  // The reply is built even when it is held back, so a silent card still updates its state and
  // logs answered as false.
  const bool answer = !reply.isEmpty() && !options_.silent && frames_ >= options_.answerFrom;
  entry["answered"] = answer;
  if (answer) entry["reply"] = hex(reply);
  writeLog(entry);
  return answer ? reply : QByteArray();
}

void Card::discard(const QByteArray& bytes, const char* why) {
  writeLog({{"kind", "discarded"}, {"why", why}, {"hex", hex(bytes)}});
}

// Anything that does not start with F7, FE or F1 goes to the clock handler, which answers only if
// the CRC and its fixed prefix match.
QByteArray Card::understand(const QByteArray& f, QJsonObject& entry) {
  switch (u8(f, 0)) {
    case 0xF7:
      entry["kind"] = "preamble";
      return {};
    case 0xFE:
      return boardFrame(f, entry);
    case 0xF1:
      return cardFrame(f, entry);
    default:
      return clockFrame(f, entry);
  }
}

QByteArray Card::boardFrame(const QByteArray& f, QJsonObject& entry) {
  // The five-byte command after the header and total is the only thing that selects the handler.
  const QByteArray command = f.mid(8, 5);
  // Both length fields must agree with the frame: the total at byte 4 with its size, and the value
  // at byte 13 with the size less 19. The result is only logged; the reply does not depend on it.
  const bool lengths = f.size() >= 19 && le32(f, 4) == quint32(f.size()) &&
                       le32(f, 13) == quint32(f.size() - 19) && f.endsWith("\xFF\xFF");
  entry["lengthsValid"] = lengths;
  if (command == QByteArray::fromHex("F20000B2F5")) {
    entry["kind"] = "board-query";
    return boardAck(command, 38);
  }
  if (command == QByteArray::fromHex("2200007691")) {
    entry["kind"] = "project-list";
    projectList(f, entry);
    return boardAck(command, 19);
  }
  if (command == QByteArray::fromHex("310000F705")) {
    entry["kind"] = "area-content";
    areaContent(f, entry);
    return boardAck(command, 19);
  }
  entry["kind"] = "board-unknown";
  return {};
}

void Card::projectList(const QByteArray& f, QJsonObject& entry) {
  // The program (9 bytes) and time window (13 bytes) sit at fixed offsets 17 and 26. The 39-byte
  // area records start at 39.
  entry["program"] = QString::fromLatin1(f.mid(17, 9));
  entry["timeWindow"] = QString::fromLatin1(f.mid(26, 13));
  // Each project list replaces the areas of the previous one.
  areas_.clear();
  QJsonArray list;
  // Records are read while a whole one fits before the two trailing bytes. For example, a 119-byte
  // frame holds records at 39 and 78.
  for (int at = 39; at + 39 <= f.size() - 2; at += 39) {
    const QByteArray r = f.mid(at, 39);
    // x and w arrive as three-digit counts multiplied by 8, while y and h are plain digits. An x
    // of "002" puts the area at pixel 16.
    Area a{r.left(9), r[9], digits3(r, 10) * 8, digits3(r, 13), digits3(r, 16) * 8, digits3(r, 19)};
    areas_.append(a);
    list.append(QJsonObject{{"id", QString::fromLatin1(a.id)}, {"type", QString(QChar(a.type))},
                            {"x", a.x}, {"y", a.y}, {"w", a.w}, {"h", a.h},
                            {"mode", QString::fromLatin1(r.mid(22, 17))}});
  }
  entry["areas"] = list;
}

void Card::areaContent(const QByteArray& f, QJsonObject& entry) {
  // 79 bytes is the smallest frame read here: a 64-byte head plus 15 bytes, with no data.
  if (f.size() < 79) return;
  const QByteArray id = f.mid(17, 9);
  const QByteArray descriptor = f.mid(50, 6);
  // The plane count is the descriptor's fifth character read as a digit.
  const int planes = descriptor[4] - '0';
  // The declared length is the sender's word; keep it wide so a wild one cannot overflow.
  const qint64 d = qint64(le32(f, 60)) - 10;
  entry["id"] = QString::fromLatin1(id);
  entry["descriptor"] = QString::fromLatin1(descriptor);
  entry["planes"] = planes;
  entry["dataLength"] = d;
  // The frame must be exactly head, data and 15 more bytes. For example, a declared length of 17
  // gives 7 data bytes and needs an 86-byte frame. Otherwise only the header fields are logged.
  if (d < 0 || 64 + d + 15 != f.size()) return;
  const QByteArray data = f.mid(64, static_cast<int>(d));
  entry["trailer"] = hex(f.mid(64 + d, 10));
  // A descriptor starting with 1 together with exactly 7 data bytes is a clock area. Its type and
  // format bytes are logged less 1.
  if (descriptor[0] == '1' && d == 7) {
    entry["area"] = "clock";
    entry["clock"] = QJsonObject{{"type", u8(data, 0) - 1}, {"format", u8(data, 1) - 1},
                                 {"colour", u8(data, 4)}, {"fontSize", u8(data, 5)}};
  } else {
    entry["area"] = "image";
    // If several areas share the id, the last match sets byteColumns, x and h.
    for (const Area& a : areas_)
      if (a.id == id && a.h > 0 && planes > 0) {
        // For example, 64 data bytes over an area 16 high with 2 planes give 2 byte columns, which
        // is 16 pixels wide.
        entry["byteColumns"] = d / (a.h * planes);
        entry["x"] = a.x;
        entry["h"] = a.h;
      }
    // Painting is attempted even with no matching area; paintBlock then returns without drawing.
    paintBlock(id, planes, data);
  }
}

// Lays the packed block into the page image: a 0 bit lights its plane.
void Card::paintBlock(const QByteArray& areaId, int planes, const QByteArray& data) {
  // Only one or two planes are drawn, and only when there is an out-dir to save into.
  if (options_.outDir.isEmpty() || planes < 1 || planes > 2) return;
  const Area* area = nullptr;
  int right = 0, bottom = 0;
  // The page must span every type '8' area: its width reaches the furthest right edge and its
  // height the tallest area.
  for (const Area& a : areas_) {
    if (a.id == areaId) area = &a;
    if (a.type == '8') {
      right = qMax(right, a.x + a.w);
      bottom = qMax(bottom, a.h);
    }
  }
  if (!area || area->h <= 0) return;
  // Growing copies the old page into a larger black one, so blocks painted earlier stay.
  if (page_.width() < right || page_.height() < bottom) {
    QImage bigger(qMax(right, page_.width()), qMax(bottom, page_.height()), QImage::Format_RGB32);
    bigger.fill(Qt::black);
    QPainter(&bigger).drawImage(0, 0, page_);
    page_ = bigger;
  }
  // Data runs row by row. Each row holds columns groups of planes bytes, and each byte covers 8
  // pixels with the highest bit leftmost.
  const int columns = static_cast<int>(data.size()) / (area->h * planes);
  for (int y = 0; y < area->h; ++y)
    for (int c = 0; c < columns; ++c) {
      // For example, with 2 planes and 3 columns, row 1 column 2 reads bytes 10 (red) and 11
      // (green).
      const int at = (y * columns + c) * planes;
      // With one plane, green reads as all ones, so no green pixel lights.
      const quint8 red = u8(data, at), green = planes == 2 ? u8(data, at + 1) : 0xFF;
      for (int bit = 0; bit < 8; ++bit) {
        const bool r = !(red & (0x80 >> bit)), g = !(green & (0x80 >> bit));
        // A lit plane sets its channel to 255, so a pixel with both planes lit is yellow.
        page_.setPixel(area->x + c * 8 + bit, y, qRgb(r ? 255 : 0, g ? 255 : 0, 0));
      }
    }
  // The whole page is saved again after every painted block.
  page_.save(QDir(options_.outDir).filePath("page.png"));
}

QByteArray Card::cardFrame(const QByteArray& f, QJsonObject& entry) {
  // The CRC is checked over the whole frame. Command and block fields are logged even when it
  // fails, but nothing is changed and no reply is sent then.
  const bool intact = crcIntact(f);
  entry["crcValid"] = intact;
  const int command = u8(f, 1), block = u8(f, 2);
  entry["block"] = block;
  // A config read answers the current id, baud and parity, then a zero byte, with a CRC.
  if (command == 0x6F) {
    entry["kind"] = "config-read";
    if (!intact) return {};
    QByteArray r = QByteArray::fromHex("F16F0004");
    r.append(static_cast<char>(id));
    r.append(static_cast<char>(baud));
    r.append(static_cast<char>(parity));
    r.append('\0');
    return withCrc(r);
  }
  // Block 0 takes the settings from bytes 4 to 6 and saves them, so a restart keeps them.
  if (block == 0) {
    entry["kind"] = "config-write";
    entry["id"] = u8(f, 4);
    entry["baud"] = u8(f, 5);
    entry["parity"] = u8(f, 6);
    if (!intact) return {};
    id = u8(f, 4);
    baud = u8(f, 5);
    parity = u8(f, 6);
    saveState();
    return withCrc(QByteArray::fromHex("F1DE0004"));
  }
  // Blocks 1 and 2 fill the table's first and second 512 bytes. Only block 2 triggers decoding, so
  // both halves must arrive before it for a complete table.
  if (block <= 2) {
    entry["kind"] = "table-half";
    entry["half"] = block;
    if (!intact) return {};
    table_.replace((block - 1) * 512, 512, f.mid(4, 512));
    if (block == 2) variableTable(entry);
  } else {
    // Blocks from 3 on are label pages numbered from 1. They are logged as hex but not stored.
    entry["kind"] = "label-page";
    entry["page"] = block - 2;
    if (!intact) return {};
    entry["labels"] = hex(f.mid(4, 512));
  }
  // Table and label blocks are acknowledged with their block number.
  QByteArray r = QByteArray::fromHex("F1DE");
  r.append(static_cast<char>(block));
  r.append('\0');
  return withCrc(r);
}

void Card::variableTable(QJsonObject& entry) {
  // Byte 0 is logged as the count, but decoding does not use it. Records start at byte 12, take 12
  // bytes each, and stop at the first whose first byte is 0 or at the end of the table.
  entry["count"] = u8(table_, 0);
  QJsonArray records;
  for (int at = 12; at + 12 <= table_.size() && u8(table_, at) != 0; at += 12) {
    records.append(QJsonObject{{"kindColour", u8(table_, at)}, {"fontSize", u8(table_, at + 1)},
                               {"register", be16(table_, at + 2)}, {"format", u8(table_, at + 4)},
                               {"chars", u8(table_, at + 5)}, {"x", be16(table_, at + 6)},
                               {"y", be16(table_, at + 8)}, {"slot", be16(table_, at + 10)}});
  }
  entry["records"] = records;
  // variables.json is rewritten with only the records decoded from the latest block 2.
  if (!options_.outDir.isEmpty()) {
    QFile out(QDir(options_.outDir).filePath("variables.json"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
      out.write(QJsonDocument(records).toJson());
  }
}

QByteArray Card::clockFrame(const QByteArray& f, QJsonObject& entry) {
  entry["kind"] = "clock";
  // A reply also needs the fixed seven-byte prefix, while crcValid below records the CRC check
  // alone.
  const bool intact = crcIntact(f) && f.left(7) == QByteArray::fromHex("01100200000810");
  entry["crcValid"] = crcIntact(f);
  QJsonArray registers;
  // Eight big-endian registers from byte 7 are logged whatever the check says.
  for (int i = 0; i < 8; ++i) registers.append(be16(f, 7 + 2 * i));
  entry["registers"] = registers;
  if (!intact) return {};
  return withCrc(QByteArray::fromHex("011002000008"));
}

void Card::writeLog(const QJsonObject& entry) {
  if (!log_.isOpen()) return;
  // Writes one compact JSON object per line and flushes at once, so the log can be followed while
  // the card runs.
  log_.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
  log_.flush();
}

void Card::loadState() {
  if (options_.statePath.isEmpty()) return;
  QFile in(options_.statePath);
  if (!in.open(QIODevice::ReadOnly)) return;
  const QJsonObject o = QJsonDocument::fromJson(in.readAll()).object();
  // Keys missing from the file keep their current values. An unreadable or absent file leaves the
  // defaults: id 1, baud 0, parity 0.
  id = o.value("id").toInt(id);
  baud = o.value("baud").toInt(baud);
  parity = o.value("parity").toInt(parity);
}

void Card::saveState() {
  if (options_.statePath.isEmpty()) return;
  QFile out(options_.statePath);
  // The file is replaced in full on each config write.
  if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    out.write(QJsonDocument(QJsonObject{{"id", id}, {"baud", baud}, {"parity", parity}}).toJson());
}

}  // namespace sim
