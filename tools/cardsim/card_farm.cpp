/*
 * Starts count cards numbered from 1. Each gets options taken from the farm, its own out-dir
 * subfolder holding log.jsonl and state.json, and TCP and UDP listeners as enabled. The ports
 * actually bound and the out-dir of each card are collected in endpoints_ in card order.
 */
#include "card_farm.h"

#include <QDir>
#include <QJsonObject>

#include "endpoints.h"

namespace sim {

namespace {

// Port 0 stays 0 so the system picks a free port; otherwise card k gets first + k - 1. For
// example, 5000 for card 3 gives 5002.
quint16 portOf(quint16 first, int k) { return first == 0 ? 0 : static_cast<quint16>(first + k - 1); }

}  // namespace

bool CardFarm::start(const FarmOptions& o, QObject* parent, QString* error) {
  // The first failure returns false and leaves the cards already started listening. error must
  // point to a string.
  for (int k = 1; k <= o.count; ++k) {
    CardOptions options;
    options.silent = o.silent.contains(k);
    options.answerFrom = o.answerFrom;
    if (!o.outDir.isEmpty()) {
      options.outDir = QDir(o.outDir).filePath(QString::number(k));
      options.logPath = QDir(options.outDir).filePath("log.jsonl");
      options.statePath = QDir(options.outDir).filePath("state.json");
      QDir().mkpath(options.outDir);
    }
    // Cards live behind unique_ptr so their addresses stay fixed while the vector grows, because
    // the listeners keep references to them.
    cards_.push_back(std::make_unique<Card>(options));
    Card& card = *cards_.back();
    QJsonObject endpoint;
    quint16 bound = 0;
    if (o.tcp) {
      if (!listenTcp(card, o.address, portOf(o.tcpPort, k), &bound, parent)) {
        *error = QStringLiteral("card %1 cannot listen on TCP port %2").arg(k).arg(portOf(o.tcpPort, k));
        return false;
      }
      // The bound port is recorded; it differs from the requested one only when the request was 0.
      endpoint["tcp"] = bound;
    }
    if (o.udp) {
      if (!listenUdp(card, o.address, portOf(o.udpPort, k), &bound, parent)) {
        *error = QStringLiteral("card %1 cannot bind UDP port %2").arg(k).arg(portOf(o.udpPort, k));
        return false;
      }
      endpoint["udp"] = bound;
    }
    if (!options.outDir.isEmpty()) endpoint["outDir"] = options.outDir;
    endpoints_.append(endpoint);
  }
  return true;
}

}  // namespace sim
