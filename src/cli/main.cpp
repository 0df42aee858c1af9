// ledsign-cli: the core of the editor driven from the command line.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "cli/command.h"

namespace {

struct Entry {
  std::string usage;
  CliRun run;
};

std::map<std::string, Entry>& registry() {
  static std::map<std::string, Entry> commands;
  return commands;
}

void printUsage() {
  std::string text = "usage: ledsign-cli COMMAND ...\n";
  for (const auto& [name, entry] : registry()) text += "  ledsign-cli " + entry.usage + "\n";
  std::fputs(text.c_str(), stderr);
}

}  // namespace

CliCommand::CliCommand(const char* name, const char* usage, CliRun run) {
  registry()[name] = Entry{usage, std::move(run)};
}

void cliError(const QString& text) {
  QByteArray bytes = text.toUtf8() + '\n';
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

void cliOut(const QByteArray& utf8) {
  std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stdout);
  std::fflush(stdout);
}

QString cliProgramFolder() {
  QString folder = QCoreApplication::applicationDirPath();
  return QDir::toNativeSeparators(folder.endsWith('/') ? folder : folder + '/');
}

// Qt's start-up chatter (a missing XDG_RUNTIME_DIR) is not the tool's output.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg || text.contains(QStringLiteral("XDG_RUNTIME_DIR"))) return;
  cliError(text);
}

namespace {

int run(const QStringList& args) {
  if (args.isEmpty() || args[0] == "-h" || args[0] == "--help") {
    printUsage();
    return args.isEmpty() ? 2 : 0;
  }
  auto it = registry().find(args[0].toStdString());
  if (it == registry().end()) {
    cliError(QStringLiteral("ledsign-cli: unknown command \"%1\"").arg(args[0]));
    printUsage();
    return 2;
  }
  return it->second.run(args.mid(1));
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(quietMessages);
  // Rendering needs fonts, not a screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int code = run(app.arguments().mid(1));
  // Everything the command opened is closed by now. Tearing the application
  // down would only load the whole font configuration when no command used it.
  std::fflush(nullptr);
  std::_Exit(code);
}
