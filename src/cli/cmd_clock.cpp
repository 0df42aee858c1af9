// ledsign-cli clock: sets the controller card's clock from this computer's.
#include "cli/command.h"
#include "cli/link_options.h"
#include "link/tpicform.h"

namespace {

int runClock(const QStringList& arguments) {
  QStringList args = arguments;
  CliLink link;
  QString error;
  // Anything left after the link options is an error. The message is the one from takeLinkOptions
  // for a bad option, else the leftover words are named.
  if (!takeLinkOptions(args, link, &error) || !args.isEmpty()) {
    cliError(error.isEmpty() ? "ledsign-cli clock: unexpected " + args.join(' ') : error);
    return 2;
  }
  CliOperator op;
  SystemClock clock;
  TpicForm pic(link.settings, op, clock, link.ports);
  // Exits 1 when loadtimeClick returns false. Exit 2 is kept for usage errors.
  return pic.loadtimeClick() ? 0 : 1;
}

CliCommand reg("clock", "clock [--link tcp|udp|com] [--address A] [--device D] [--port N] [--fast]", runClock);

}  // namespace
