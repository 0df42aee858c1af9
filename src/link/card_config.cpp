/*
 * Reads and writes the card's serial settings: each call opens pic's link, builds a block-0 frame
 * into its send buffer, exchanges it, closes the link and then judges the reply or its length.
 */
#include "link/card_config.h"

#include "link/frames.h"
#include "link/tpicform.h"
#include "link/tram.h"

std::optional<SerialConfig> parseConfigReply(const QByteArray& reply) {
  if (reply.size() != 10) return std::nullopt;
  const auto* bytes = reinterpret_cast<const quint8*>(reply.constData());
  // Only a reply that passes the TRam intact check over all 10 bytes is read.
  if (!TRam::instance().intact(bytes, 10)) return std::nullopt;
  SerialConfig config;
  config.id = bytes[4];
  // For example, a baud byte of 7 gives index 0.
  config.baud = bytes[5] > 4 ? 0 : bytes[5];
  config.parity = bytes[6];
  return config;
}

int deviceIdFromText(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  // For example, " 300 " gives 300 & 0xFF = 44, and "abc" gives 1.
  return (ok ? value : 1) & 0xFF;
}

std::optional<SerialConfig> readSerialConfig(TpicForm& pic) {
  pic.openClick();
  if (!pic.isOpen()) return std::nullopt;
  int got = 0;
  // When the frame cannot be built, got stays 0 and the function returns nothing after closing.
  if (buildConfigRead(pic.sendBuffer())) got = pic.exchange(pic.sendBuffer().position(), QString());
  pic.closeClick();
  // A reply of two bytes or fewer counts as no reply.
  if (got <= 2) return std::nullopt;
  return parseConfigReply(pic.receiveBuffer().reply());
}

SaveOutcome writeSerialConfig(TpicForm& pic, const QString& idText, int baud, int parity) {
  pic.openClick();
  if (!pic.isOpen()) return SaveOutcome::NotOpened;
  int got = 0;
  if (buildConfigWrite(pic.sendBuffer(), deviceIdFromText(idText), baud, parity))
    got = pic.exchange(pic.sendBuffer().position(), QString());
  // Only a reply of exactly 6 bytes counts as saved; the message is shown before the link closes.
  const bool saved = got == 6;
  pic.op().message(saved ? QStringLiteral("保存成功") : QStringLiteral("保存失败"),
                   QStringLiteral("保存提示"));
  pic.closeClick();
  return saved ? SaveOutcome::Saved : SaveOutcome::Failed;
}
