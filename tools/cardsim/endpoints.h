#pragma once
// Where the virtual card listens: TCP connections, UDP datagrams, a serial
// device, or a pseudo terminal it creates itself.
#include <QHostAddress>
#include <QObject>
#include <QSerialPort>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>

#include <functional>

#include "card.h"

namespace sim {

// Cuts a byte stream into frames for the card; bytes that stall longer than
// a pause on the line are discarded as a broken frame. Each connection has its
// own reader, and a reader looks at a bounded slice of its bytes per turn of
// the event loop, so a flood on one connection cannot hold up the others.
class StreamReader : public QObject {
 public:
  StreamReader(Card& card, std::function<void(const QByteArray&)> reply, QObject* parent);
  void feed(const QByteArray& bytes);

 private:
  void work();

  Card& card_;
  std::function<void(const QByteArray&)> reply_;
  QByteArray pending_;
  bool scheduled_ = false;
  QTimer stall_;
};

bool listenTcp(Card& card, const QHostAddress& address, quint16 port, quint16* bound, QObject* parent);
bool listenUdp(Card& card, const QHostAddress& address, quint16 port, quint16* bound, QObject* parent);
bool openSerial(Card& card, const QString& device, QString* error, QObject* parent);
// Creates a pseudo terminal pair and serves its master side; *slaveName is the
// device the tool opens.
bool openPty(Card& card, QString* slaveName, QString* error, QObject* parent);

}  // namespace sim
