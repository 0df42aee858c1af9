#pragma once
// Many virtual cards in one process, each on its own TCP and UDP ports and
// with its own out-dir (OUT/1, OUT/2, ...), its log and its RS485 settings
// kept there.
#include <QHostAddress>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

#include "card.h"

namespace sim {

struct FarmOptions {
  int count = 1;
  QHostAddress address;
  quint16 tcpPort = 0;  // the first card's; the k-th listens on tcpPort + k - 1 (0: free ones)
  quint16 udpPort = 0;
  bool tcp = true, udp = true;
  QList<int> silent;    // cards (from 1) that never answer
  int answerFrom = 1;
  QString outDir;       // empty: nothing recorded
};

class CardFarm {
 public:
  // Starts every card; false with an error when one cannot listen.
  bool start(const FarmOptions& options, QObject* parent, QString* error);
  // One entry per card: its ports and out-dir.
  QJsonArray endpoints() const { return endpoints_; }

 private:
  std::vector<std::unique_ptr<Card>> cards_;
  QJsonArray endpoints_;
};

}  // namespace sim
