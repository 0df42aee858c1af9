#pragma once
#include <QHostAddress>
#include <QUdpSocket>

#include "link/link.h"

// Each frame goes as one datagram to the card, from the same socket that
// receives the replies, so the card answers to that socket's port.
class UdpLink : public Link {
 public:
  UdpLink(QString address, quint16 port, int readTimeoutMs);
  QString open() override;
  void close() override;
  bool write(const quint8* data, int n) override;
  int read(quint8* into, int capacity) override;
  bool waitForBytes(int ms) override;
  bool serial() const override { return false; }
  bool datagrams() const override { return true; }

 private:
  QUdpSocket socket_;
  QString address_;
  QHostAddress host_;
  quint16 port_;
  int readTimeoutMs_;
};
