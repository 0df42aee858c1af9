// ledsign-cli serial-config read|write: the controller card's RS485 settings.
#include "cli/command.h"
#include "cli/link_options.h"
#include "link/card_config.h"
#include "link/tpicform.h"

namespace {

// Leaves *index unchanged when the option is absent, so the caller's default of 0 stands. A value
// that is not a number, or lies outside 0..255, gives an error naming the option.
bool takeIndex(QStringList& args, const QString& name, int* index, QString* error) {
  QString value;
  bool present = false;
  if (!takeOption(args, name, &value, &present)) return *error = name + " needs a value", false;
  if (!present) return true;
  bool ok = false;
  *index = value.toInt(&ok);
  if (!ok || *index < 0 || *index > 255) return *error = name + " must be a number 0..255", false;
  return true;
}

int runSerialConfig(const QStringList& arguments) {
  QStringList args = arguments;
  const QString action = args.isEmpty() ? QString() : args.takeFirst();
  CliLink link;
  // When writing without --id, the id sent is the text "1".
  QString error, idText = "1";
  int baud = 0, parity = 0;
  bool idGiven = false;
  // read takes only link options. write also takes --id, --baud and --parity. If those are given
  // to read, they stay in args and are refused below.
  bool ok = (action == "read" || action == "write") && takeLinkOptions(args, link, &error);
  if (ok && action == "write")
    ok = takeOption(args, "--id", &idText, &idGiven) && takeIndex(args, "--baud", &baud, &error) &&
         takeIndex(args, "--parity", &parity, &error);
  // Any option left over, or a missing action, is a usage error with exit 2.
  if (!ok || !args.isEmpty()) {
    cliError(!error.isEmpty() ? error
                              : QStringLiteral("usage: ledsign-cli serial-config read|write ..."));
    return 2;
  }
  CliOperator op;
  SystemClock clock;
  TpicForm pic(link.settings, op, clock, link.ports);
  if (action == "read") {
    const auto config = readSerialConfig(pic);
    if (!config) {
      // The link layer has reported a link that did not open and a card that
      // never answered; a reply that is no configuration reply is told here.
      if (op.messages.isEmpty())
        cliError(QStringLiteral("ledsign-cli: the card's reply is not a configuration reply: %1")
                     .arg(QString::fromLatin1(pic.receiveBuffer().reply().toHex(' '))));
      return 1;
    }
    // Prints the three values as one JSON object on a single line.
    cliOut(QStringLiteral("{\"id\":%1,\"baud\":%2,\"parity\":%3}\n")
               .arg(config->id).arg(config->baud).arg(config->parity).toUtf8());
    return 0;
  }
  // Exits 0 only when writeSerialConfig reports Saved. Any other outcome exits 1.
  return writeSerialConfig(pic, idText, baud, parity) == SaveOutcome::Saved ? 0 : 1;
}

CliCommand reg("serial-config",
               "serial-config read|write [--id TEXT --baud I --parity I] [--link tcp|udp|com] "
               "[--address A] [--device D] [--port N] [--fast]",
               runSerialConfig);

}  // namespace
