/*
 * Pulls option pairs out of an argument list in place. takeOption removes one "name value" pair.
 * takeLinkOptions starts from the link settings of the program folder's sys.ini, then applies
 * --fast, --link, --address, --device and --port in turn.
 */
#include "cli/link_options.h"

#include "cli/command.h"

// Only the first occurrence is taken, and a repeat stays in args for the caller to refuse. A name
// given as the last word fails and leaves args unchanged.
bool takeOption(QStringList& args, const QString& name, QString* value, bool* present) {
  *present = false;
  const qsizetype at = args.indexOf(name);
  if (at < 0) return true;
  if (at + 1 >= args.size()) return false;
  *present = true;
  *value = args[at + 1];
  args.remove(at, 2);
  return true;
}

bool takeLinkOptions(QStringList& args, CliLink& link, QString* error) {
  link.settings = settings::readLinkSettings(cliProgramFolder());
  // fast comes only from the command line, and whatever the settings held is overwritten either
  // way.
  link.settings.fast = args.removeAll(QStringLiteral("--fast")) > 0;
  QString value;
  bool present = false;
  if (!takeOption(args, "--link", &value, &present)) return *error = "--link needs a value", false;
  if (present) {
    const QStringList types{"tcp", "udp", "com"};
    const qsizetype type = types.indexOf(value.toLower());
    if (type < 0) return *error = "--link must be tcp, udp or com", false;
    link.settings.type = static_cast<int>(type);
  }
  if (!takeOption(args, "--address", &value, &present)) return *error = "--address needs a value", false;
  if (present) link.settings.address = value;
  if (!takeOption(args, "--device", &value, &present)) return *error = "--device needs a value", false;
  if (present) link.settings.comm = value;
  if (!takeOption(args, "--port", &value, &present)) return *error = "--port needs a value", false;
  if (present) {
    bool ok = false;
    const uint port = value.toUInt(&ok);
    if (!ok || port == 0 || port > 65535) return *error = "--port must be 1..65535", false;
    // The port goes to the UDP or TCP slot according to the type after --link, so "--link udp
    // --port 9000" sets ports.udp. A com link stores it in ports.tcp.
    if (link.settings.type == 1)
      link.ports.udp = static_cast<quint16>(port);
    else
      link.ports.tcp = static_cast<quint16>(port);
  }
  return true;
}
