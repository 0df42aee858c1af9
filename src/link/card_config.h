#pragma once
// The controller card's RS485 settings towards the PLC: device id, baud rate
// index and parity index, read and written with card command frames of block 0.
#include <QByteArray>
#include <QString>

#include <optional>

class TpicForm;

struct SerialConfig {
  int id = 1;
  int baud = 0;    // 0..4: 19200, 9600, 4800, 2400, 1200
  int parity = 0;  // 0..4: none, odd, even, mark, (empty item)
};

// The configuration in a reply: exactly 10 bytes whose CRC over all 10 is
// zero; a baud index above 4 reads as 0.
std::optional<SerialConfig> parseConfigReply(const QByteArray& reply);

// The device id text read as a decimal number (1 when it is not one), low 8 bits.
int deviceIdFromText(const QString& text);

// Reads the configuration over a link of its own. Nothing when the link does
// not open or the reply is not a good configuration reply.
std::optional<SerialConfig> readSerialConfig(TpicForm& pic);

enum class SaveOutcome { NotOpened, Saved, Failed };

// Writes the configuration and tells the person "保存成功" or "保存失败"
// (caption "保存提示"). NotOpened when the link did not open (its message has
// been shown; the dialog stays open).
SaveOutcome writeSerialConfig(TpicForm& pic, const QString& idText, int baud, int parity);
