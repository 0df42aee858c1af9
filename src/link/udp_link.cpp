/*
 * UDP transport. open resolves the card's address and binds a socket to a port the system chooses.
 * Each write is one datagram to that address, and each read takes one datagram.
 */
#include "link/udp_link.h"

#include <QHostInfo>

#include <algorithm>

UdpLink::UdpLink(QString address, quint16 port, int readTimeoutMs)
    : address_(std::move(address)), port_(port), readTimeoutMs_(readTimeoutMs) {}

QString UdpLink::open() {
  // Opening contacts nobody; an address that does not resolve only means
  // that no frame will arrive.
  host_ = QHostAddress(address_.trimmed());
  // A text that is not a literal address is looked up by name and the first result is used; a
  // failed lookup leaves host_ null.
  if (host_.isNull()) {
    const QHostInfo info = QHostInfo::fromName(address_.trimmed());
    if (!info.addresses().isEmpty()) host_ = info.addresses().first();
  }
  // The bind family follows the resolved address, falling back to IPv4 when unresolved; port 0
  // lets the system pick.
  socket_.bind(host_.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::AnyIPv6
                                                                 : QHostAddress::AnyIPv4,
               0);
  return {};
}

void UdpLink::close() { socket_.close(); }

bool UdpLink::write(const quint8* data, int n) {
  if (host_.isNull()) return false;
  return socket_.writeDatagram(reinterpret_cast<const char*>(data), n, host_, port_) == n;
}

int UdpLink::read(quint8* into, int capacity) {
  capacity = std::min(capacity, 200);  // the longest datagram the card is read for
  if (!socket_.hasPendingDatagrams() && !socket_.waitForReadyRead(readTimeoutMs_)) return 0;
  // Only a pending datagram is read; a wake-up without one counts as nothing received.
  if (!socket_.hasPendingDatagrams()) return 0;
  // A datagram longer than capacity is cut to capacity, and the rest of it is lost.
  qint64 got = socket_.readDatagram(reinterpret_cast<char*>(into), capacity);
  return got > 0 ? static_cast<int>(got) : 0;
}

bool UdpLink::waitForBytes(int ms) {
  return socket_.hasPendingDatagrams() || socket_.waitForReadyRead(ms);
}
