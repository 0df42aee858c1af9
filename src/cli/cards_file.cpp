/*
 * Reads the card list of a batch download. readCardsFile decodes the file as UTF-8, splits it at
 * LF and passes each line that is neither blank nor a comment to cardOfLine. cardOfLine fills one
 * CardAddress from the link type, the address and the optional port. The first bad line stops the
 * read with an error that names it.
 */
#include "cli/cards_file.h"

#include <QFile>
#include <QStringList>

namespace {

bool cardOfLine(const QString& line, CardAddress* card, QString* why) {
  const QStringList fields = line.split(',');
  if (fields.size() < 2 || fields.size() > 3) return *why = "expected LINK,ADDRESS[,PORT]", false;
  static const QStringList types{"tcp", "udp", "com"};
  const int type = static_cast<int>(types.indexOf(fields[0].trimmed().toLower()));
  if (type < 0) return *why = "the link must be tcp, udp or com", false;
  const QString address = fields[1].trimmed();
  if (address.isEmpty()) return *why = "no address or device", false;
  card->settings.type = type;
  if (type == 2)
    card->settings.comm = address;
  else
    card->settings.address = address;
  const QString port = fields.size() == 3 ? fields[2].trimmed() : QString();
  if (port.isEmpty()) return true;
  bool ok = false;
  const uint number = port.toUInt(&ok);
  if (!ok || number == 0 || number > 65535) return *why = "the port must be 1..65535", false;
  if (type == 1)
    card->ports.udp = static_cast<quint16>(number);
  else
    card->ports.tcp = static_cast<quint16>(number);
  return true;
}

}  // namespace

bool readCardsFile(const QString& path, std::vector<CardAddress>* cards, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read \"%1\": %2").arg(path, file.errorString());
    return false;
  }
  // Splitting at '\n' leaves the CR of a CR LF end on each line, and trimmed() below removes it.
  // Line numbers in errors count from 1.
  const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    CardAddress card;
    QString why;
    if (!cardOfLine(line, &card, &why)) {
      *error = QStringLiteral("%1 line %2: %3").arg(path).arg(i + 1).arg(why);
      return false;
    }
    cards->push_back(card);
  }
  // A file holding only blanks and comments is refused, so a batch never runs with no card.
  if (cards->empty()) {
    *error = QStringLiteral("%1 holds no card").arg(path);
    return false;
  }
  return true;
}
