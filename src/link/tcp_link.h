/*
 * TCP transport: a stream link that is neither serial nor datagram-based, with separate connect
 * and read timeouts in milliseconds.
 */
#pragma once
#include <QTcpSocket>

#include "link/link.h"

class TcpLink : public Link {
 public:
  TcpLink(QString address, quint16 port, int connectTimeoutMs, int readTimeoutMs);
  QString open() override;
  void close() override;
  bool write(const quint8* data, int n) override;
  int read(quint8* into, int capacity) override;
  bool waitForBytes(int ms) override;
  bool serial() const override { return false; }
  bool datagrams() const override { return false; }

 private:
  /* Waits for the connection that open started; true when connected. */
  bool waitConnected();

  QTcpSocket socket_;
  QString address_;
  quint16 port_;
  int connectTimeoutMs_, readTimeoutMs_;
};
