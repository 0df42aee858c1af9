// ledcard-sim: a virtual controller card that answers the tool's frames over
// TCP, UDP, a serial device or a pseudo terminal, and records what it got.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include "card.h"
#include "card_farm.h"
#include "endpoints.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationVersion(QStringLiteral(LEDSIGN_VERSION));
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Virtual LED controller card. Prints one JSON line with its endpoints once it listens.");
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption bind("bind", "Address to listen on (default 0.0.0.0).", "address", "0.0.0.0");
  QCommandLineOption tcpPort("tcp-port", "TCP port (default 8012, 0 picks a free one).", "port", "8012");
  QCommandLineOption udpPort("udp-port", "UDP port (default 8000, 0 picks a free one).", "port", "8000");
  QCommandLineOption noTcp("no-tcp", "Do not listen on TCP.");
  QCommandLineOption noUdp("no-udp", "Do not listen on UDP.");
  QCommandLineOption serial("serial", "Serve a serial device instead of the network.", "device");
  QCommandLineOption pty("pty", "Create a pseudo terminal and serve it instead of the network.");
  QCommandLineOption silent("silent", "Never answer.");
  QCommandLineOption answerFrom("answer-from", "Answer only from the K-th received frame on.", "K", "1");
  QCommandLineOption log("log", "Append one JSON line per received frame to FILE.", "file");
  QCommandLineOption state("state", "Keep the RS485 settings in FILE.", "file");
  QCommandLineOption outDir("out-dir", "Write the decoded page.png and variables.json here.", "dir");
  QCommandLineOption cards("cards",
                           "Serve N cards on the network: the k-th on the ports plus k - 1 (or free "
                           "ones), recording into DIR/k of --out-dir.", "N");
  QCommandLineOption silentCard("silent-card", "With --cards: card K never answers (repeatable).", "K");
  parser.addOptions({bind, tcpPort, udpPort, noTcp, noUdp, serial, pty, silent, answerFrom, log,
                     state, outDir, cards, silentCard});
  // Handles --help and --version itself, and exits on them or on an unknown option before any mode
  // is chosen.
  parser.process(app);

  // Farm mode runs several network cards. The single-card options that name a device or file are
  // refused with exit code 2, while start failures below exit with 1.
  if (parser.isSet(cards)) {
    if (parser.isSet(pty) || parser.isSet(serial) || parser.isSet(log) || parser.isSet(state)) {
      std::fprintf(stderr, "ledcard-sim: --cards serves the network and records into --out-dir\n");
      return 2;
    }
    sim::FarmOptions farmOptions;
    // A missing or non-numeric N becomes 0 through toInt, which the count check below reports
    // instead of starting anything.
    farmOptions.count = parser.value(cards).toInt();
    farmOptions.address = QHostAddress(parser.value(bind));
    farmOptions.tcpPort = static_cast<quint16>(parser.value(tcpPort).toUInt());
    farmOptions.udpPort = static_cast<quint16>(parser.value(udpPort).toUInt());
    farmOptions.tcp = !parser.isSet(noTcp);
    farmOptions.udp = !parser.isSet(noUdp);
    for (const QString& k : parser.values(silentCard)) farmOptions.silent.append(k.toInt());
    // Marks every card from 1 to count silent; numbers already given by --silent-card simply
    // appear twice.
    if (parser.isSet(silent))
      for (int k = 1; k <= farmOptions.count; ++k) farmOptions.silent.append(k);
    farmOptions.answerFrom = parser.value(answerFrom).toInt();
    farmOptions.outDir = parser.value(outDir);
    sim::CardFarm farm;
    QString error;
    // The count test short-circuits, so start is never called with fewer than one card.
    if (farmOptions.count < 1 || !farm.start(farmOptions, &app, &error)) {
      std::fprintf(stderr, "ledcard-sim: %s\n",
                   farmOptions.count < 1 ? "--cards needs a number of 1 or more" : qPrintable(error));
      return 1;
    }
    // Prints one compact line such as {"cards": [...]}, flushed at once because stdout to a pipe
    // is buffered and a waiting parent would otherwise not see it while the event loop runs.
    std::printf("%s\n", QJsonDocument(QJsonObject{{"cards", farm.endpoints()}})
                            .toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
    return app.exec();
  }

  sim::CardOptions options;
  options.silent = parser.isSet(silent);
  options.answerFrom = parser.value(answerFrom).toInt();
  options.logPath = parser.value(log);
  options.statePath = parser.value(state);
  options.outDir = parser.value(outDir);
  sim::Card card(options);

  QJsonObject ready;
  QString error;
  // Only one transport is served: --pty wins over --serial, and either replaces the network
  // listeners.
  if (parser.isSet(pty)) {
    QString name;
    if (!sim::openPty(card, &name, &error, &app)) {
      std::fprintf(stderr, "ledcard-sim: cannot create a pseudo terminal: %s\n", qPrintable(error));
      return 1;
    }
    ready["pty"] = name;
  } else if (parser.isSet(serial)) {
    if (!sim::openSerial(card, parser.value(serial), &error, &app)) {
      std::fprintf(stderr, "ledcard-sim: cannot open %s: %s\n", qPrintable(parser.value(serial)),
                   qPrintable(error));
      return 1;
    }
    ready["serial"] = parser.value(serial);
  } else {
    const QHostAddress address(parser.value(bind));
    // Each listen call writes the port it actually bound into bound, which matters when 0 asked
    // for a free one. TCP and UDP share it, so each value is copied into ready before the next
    // call overwrites it.
    quint16 bound = 0;
    // With both --no-tcp and --no-udp nothing is opened and ready stays an empty object, yet the
    // event loop still starts.
    if (!parser.isSet(noTcp)) {
      if (!sim::listenTcp(card, address, static_cast<quint16>(parser.value(tcpPort).toUInt()), &bound, &app)) {
        std::fprintf(stderr, "ledcard-sim: cannot listen on TCP port %s\n", qPrintable(parser.value(tcpPort)));
        return 1;
      }
      ready["tcp"] = bound;
    }
    if (!parser.isSet(noUdp)) {
      if (!sim::listenUdp(card, address, static_cast<quint16>(parser.value(udpPort).toUInt()), &bound, &app)) {
        std::fprintf(stderr, "ledcard-sim: cannot bind UDP port %s\n", qPrintable(parser.value(udpPort)));
        return 1;
      }
      ready["udp"] = bound;
    }
  }
  // The ready line lists only the endpoints actually opened, for example {"tcp":8012,"udp":8000}
  // with the default ports, so a caller can read the bound ports from it instead of assuming them.
  std::printf("%s\n", QJsonDocument(ready).toJson(QJsonDocument::Compact).constData());
  std::fflush(stdout);
  return app.exec();
}
