#include "link/tcp_link.h"

TcpLink::TcpLink(QString address, quint16 port, int connectTimeoutMs, int readTimeoutMs)
    : address_(std::move(address)), port_(port), connectTimeoutMs_(connectTimeoutMs),
      readTimeoutMs_(readTimeoutMs) {}

QString TcpLink::open() {
  socket_.connectToHost(address_, port_);
  if (socket_.waitForConnected(connectTimeoutMs_)) return {};
  socket_.abort();
  return QStringLiteral("无法连接到 ") + address_;
}

void TcpLink::close() {
  if (socket_.state() != QAbstractSocket::UnconnectedState) {
    socket_.disconnectFromHost();
    if (socket_.state() != QAbstractSocket::UnconnectedState) socket_.waitForDisconnected(200);
  }
  socket_.abort();
}

bool TcpLink::write(const quint8* data, int n) {
  if (socket_.state() != QAbstractSocket::ConnectedState) return false;
  if (socket_.write(reinterpret_cast<const char*>(data), n) != n) return false;
  while (socket_.bytesToWrite() > 0)
    if (!socket_.waitForBytesWritten(connectTimeoutMs_)) return false;
  return true;
}

int TcpLink::read(quint8* into, int capacity) {
  if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(readTimeoutMs_)) return 0;
  qint64 got = socket_.read(reinterpret_cast<char*>(into), capacity);
  return got > 0 ? static_cast<int>(got) : 0;
}

bool TcpLink::waitForBytes(int ms) {
  return socket_.bytesAvailable() > 0 || socket_.waitForReadyRead(ms);
}
