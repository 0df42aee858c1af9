/*
 * TCP transport on QTcpSocket. Connecting and draining writes are bounded by the connect timeout,
 * and reads by the read timeout. When the link may be given up, open waits for the connection in a
 * local event loop that checks givenUp every 50 ms instead of blocking.
 */
#include "link/tcp_link.h"

#include <QEventLoop>
#include <QTimer>

TcpLink::TcpLink(QString address, quint16 port, int connectTimeoutMs, int readTimeoutMs)
    : address_(std::move(address)), port_(port), connectTimeoutMs_(connectTimeoutMs),
      readTimeoutMs_(readTimeoutMs) {}

QString TcpLink::open() {
  socket_.connectToHost(address_, port_);
  if (waitConnected()) return {};
  // abort drops a half-open attempt, so the socket is unconnected for the next open.
  socket_.abort();
  return QStringLiteral("无法连接到 ") + address_;
}

void TcpLink::close() {
  if (socket_.state() != QAbstractSocket::UnconnectedState) {
    socket_.disconnectFromHost();
    // disconnectFromHost may finish at once; otherwise it waits at most 200 ms for pending data
    // before the abort.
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
  // Waits up to readTimeoutMs_ only when nothing is buffered, and returns 0 on a time-out.
  if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(readTimeoutMs_)) return 0;
  qint64 got = socket_.read(reinterpret_cast<char*>(into), capacity);
  return got > 0 ? static_cast<int>(got) : 0;
}

bool TcpLink::waitForBytes(int ms) {
  return socket_.bytesAvailable() > 0 || socket_.waitForReadyRead(ms);
}

// A blocking wait for the connection cannot be cut short, so a command that
// may be given up waits in an event loop that looks at it every 50 ms.
bool TcpLink::waitConnected() {
  if (!mayGiveUp()) return socket_.waitForConnected(connectTimeoutMs_);
  // A connection already made needs no loop.
  if (socket_.state() == QAbstractSocket::ConnectedState) return true;
  if (givenUp()) return false;
  QEventLoop loop;
  QTimer look, deadline;
  deadline.setSingleShot(true);
  QObject::connect(&socket_, &QTcpSocket::connected, &loop, &QEventLoop::quit);
  QObject::connect(&socket_, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(&look, &QTimer::timeout, &loop, [this, &loop] {
    if (givenUp()) loop.quit();
  });
  look.start(50);
  deadline.start(connectTimeoutMs_);
  // An attempt that already failed leaves the socket unconnected; entering the loop then would sit
  // until the deadline, since its error signal has already gone.
  if (socket_.state() != QAbstractSocket::UnconnectedState) loop.exec();
  // The result is read from the state, whichever of the four quits ended the loop.
  return socket_.state() == QAbstractSocket::ConnectedState;
}
