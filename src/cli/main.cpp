// ledsign-cli: the core of the editor driven from the command line.
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/program_folder.h"
#include "cli/command.h"

namespace {

struct Entry {
  std::string usage;
  CliRun run;
};

// Whether anything went to stderr: a failure must never end in silence.
bool errorWritten = false;
// The platform's error number of the first write to stdout that failed.
int outputError = 0;

std::map<std::string, Entry>& registry() {
  static std::map<std::string, Entry> commands;
  return commands;
}

void printUsage(std::FILE* to) {
  std::string text = "usage: ledsign-cli COMMAND ...\n";
  for (const auto& [name, entry] : registry()) text += "  ledsign-cli " + entry.usage + "\n";
  text +=
      "  ledsign-cli --help\n"
      "  ledsign-cli --version\n"
      "The link options default to sys.ini of the program folder: the executable's folder\n"
      "when it holds prg/ or can be written, else ~/.local/share/ledsign/.\n";
  std::fputs(text.c_str(), to);
}

}  // namespace

CliCommand::CliCommand(const char* name, const char* usage, CliRun run) {
  registry()[name] = Entry{usage, std::move(run)};
}

void cliError(const QString& text) {
  errorWritten = true;
  QByteArray bytes = text.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

void cliOut(const QByteArray& utf8) {
  const size_t n = static_cast<size_t>(utf8.size());
  if ((std::fwrite(utf8.constData(), 1, n, stdout) != n || std::fflush(stdout) != 0) && !outputError)
    outputError = errno != 0 ? errno : EIO;
}

QString cliProgramFolder() { return programfolder::ofThisProgram(); }

// Qt's start-up chatter (a missing XDG_RUNTIME_DIR) is not the tool's output.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg || text.contains(QStringLiteral("XDG_RUNTIME_DIR"))) return;
  cliError(text);
}

int main(int argc, char** argv) {
  // Answered before Qt starts, so that they need no platform plugin.
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "-h" || first == "--help") {
    printUsage(stdout);
    return 0;
  }
  if (first == "--version") {
    std::fputs("ledsign-cli " LEDSIGN_VERSION "\n", stdout);
    return 0;
  }
  qInstallMessageHandler(quietMessages);
  // Rendering needs fonts, not a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) {
    printUsage(stderr);
    return 2;
  }
  auto it = registry().find(args[0].toStdString());
  if (it == registry().end()) {
    cliError(QStringLiteral("ledsign-cli: unknown command \"%1\"").arg(args[0]));
    printUsage(stderr);
    return 2;
  }
  int code = it->second.run(args.mid(1));
  // Output that did not reach its file (a full disk behind a redirection) is a failure too.
  if (std::fflush(stdout) != 0 && !outputError) outputError = errno != 0 ? errno : EIO;
  if (outputError) {
    cliError(QStringLiteral("ledsign-cli: cannot write the output: %1").arg(qt_error_string(outputError)));
    code = 1;
  }
  if (code != 0 && !errorWritten)
    cliError(QStringLiteral("ledsign-cli %1: the command did not complete").arg(args[0]));
  // Everything the command opened is closed by now. Tearing the application
  // down would only load the whole font configuration when no command used it.
  std::fflush(nullptr);
  std::_Exit(code);
}
