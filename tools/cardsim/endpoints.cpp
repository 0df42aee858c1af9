/*
 * Connects Card objects to byte sources: a TCP server, a UDP socket, a serial port and a pseudo
 * terminal. Stream sources pass their bytes through a StreamReader, which buffers them, cuts whole
 * frames with frameLength, hands each frame to the card and sends any reply back through a
 * callback. UDP splits each datagram on its own instead. The card is held by reference, so it must
 * outlive every endpoint made for it. Each created object is parented so it is deleted with its
 * server, socket, port or notifier.
 */
#include "endpoints.h"

#include <QSocketNotifier>
#include <QTcpSocket>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "frame_split.h"

namespace sim {

StreamReader::StreamReader(Card& card, std::function<void(const QByteArray&)> reply, QObject* parent)
    : QObject(parent), card_(card), reply_(std::move(reply)) {
  // If no bytes arrive for 300 ms after a partial frame, the leftover bytes are dropped as
  // incomplete.
  stall_.setSingleShot(true);
  stall_.setInterval(300);
  connect(&stall_, &QTimer::timeout, this, [this] {
    if (!pending_.isEmpty()) card_.discard(pending_, "incomplete");
    pending_.clear();
  });
}

void StreamReader::feed(const QByteArray& bytes) {
  pending_.append(bytes);
  // While a continuation is scheduled, new bytes only queue up; the scheduled work() will reach
  // them.
  if (!scheduled_) work();
}

void StreamReader::work() {
  // Bytes looked at per turn before the other connections get theirs.
  constexpr qsizetype kSlice = 64 * 1024;
  scheduled_ = false;
  qsizetype done = 0;
  // done counts the bytes consumed so far. They are removed in one step at the end rather than
  // after each frame.
  while (done < pending_.size()) {
    // The limit is checked before each frame, so a turn may pass 64 KiB by up to one frame.
    if (done >= kSlice) {
      scheduled_ = true;
      QTimer::singleShot(0, this, [this] { work(); });
      break;
    }
    const QByteArrayView rest = QByteArrayView(pending_).sliced(done);
    const int n = frameLength(rest);
    // A result of 0 from frameLength means the frame is not complete yet, so the bytes wait for
    // more input.
    if (n == 0) break;
    if (n < 0) {
      // Skip to the next byte that could start a frame, in one linear pass.
      const qsizetype skip = junkLength(rest.first(qMin(rest.size(), kSlice)));
      card_.discard(rest.first(skip).toByteArray(), "unknown");
      done += skip;
      continue;
    }
    const QByteArray frame = rest.first(n).toByteArray();
    done += n;
    const QByteArray answer = card_.receive(frame);
    if (!answer.isEmpty()) reply_(answer);
  }
  pending_.remove(0, done);
  // The stall timer runs only while bytes are waiting and no continuation is due. Each call that
  // leaves bytes restarts it, so the 300 ms counts from the last arrival.
  if (pending_.isEmpty() || scheduled_)
    stall_.stop();
  else
    stall_.start();
}

bool listenTcp(Card& card, const QHostAddress& address, quint16 port, quint16* bound, QObject* parent) {
  auto* server = new QTcpServer(parent);
  if (!server->listen(address, port)) return false;
  *bound = server->serverPort();
  QObject::connect(server, &QTcpServer::newConnection, server, [server, &card] {
    while (QTcpSocket* socket = server->nextPendingConnection()) {
      // Each connection gets its own reader, parented to the socket so it is deleted with it after
      // a disconnect. Replies go back on that connection only.
      auto* reader = new StreamReader(card, [socket](const QByteArray& r) { socket->write(r); }, socket);
      QObject::connect(socket, &QTcpSocket::readyRead, socket,
                       [socket, reader] { reader->feed(socket->readAll()); });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
  return true;
}

bool listenUdp(Card& card, const QHostAddress& address, quint16 port, quint16* bound, QObject* parent) {
  auto* socket = new QUdpSocket(parent);
  if (!socket->bind(address, port)) return false;
  *bound = socket->localPort();
  QObject::connect(socket, &QUdpSocket::readyRead, socket, [socket, &card] {
    while (socket->hasPendingDatagrams()) {
      // A negative pending size is clamped to 0 so the buffer is never built with a negative
      // length.
      QByteArray datagram(static_cast<int>(qMax<qint64>(socket->pendingDatagramSize(), 0)), '\0');
      QHostAddress from;
      quint16 fromPort = 0;
      const qint64 got = socket->readDatagram(datagram.data(), datagram.size(), &from, &fromPort);
      // A failed read skips this datagram and moves on to the next.
      if (got < 0) continue;
      datagram.truncate(got);
      // One datagram carries whole frames; what is left over is broken.
      QByteArrayView rest = datagram;
      while (!rest.isEmpty()) {
        const int n = frameLength(rest);
        if (n <= 0) {
          // After the first bad or partial frame, the rest of the datagram is dropped in one
          // piece, because the next datagram does not continue it.
          card.discard(rest.toByteArray(), n < 0 ? "unknown" : "incomplete");
          break;
        }
        const QByteArray answer = card.receive(rest.first(n).toByteArray());
        rest = rest.sliced(n);
        // Replies go to the sender's address and port.
        if (!answer.isEmpty()) socket->writeDatagram(answer, from, fromPort);
      }
    }
  });
  return true;
}

bool openSerial(Card& card, const QString& device, QString* error, QObject* parent) {
  auto* port = new QSerialPort(device, parent);
  if (!port->open(QIODevice::ReadWrite)) {
    *error = port->errorString();
    return false;
  }
  // The line is fixed at 19200 baud, 8 data bits, no parity and one stop bit, whatever baud and
  // parity the card holds.
  port->setBaudRate(QSerialPort::Baud19200);
  port->setDataBits(QSerialPort::Data8);
  port->setParity(QSerialPort::NoParity);
  port->setStopBits(QSerialPort::OneStop);
  auto* reader = new StreamReader(card, [port](const QByteArray& r) { port->write(r); }, port);
  QObject::connect(port, &QSerialPort::readyRead, port, [port, reader] { reader->feed(port->readAll()); });
  return true;
}

bool openPty(Card& card, QString* slaveName, QString* error, QObject* parent) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  // Any failure reports the errno text and closes the master if it was opened.
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    *error = QString::fromLocal8Bit(strerror(errno));
    if (master >= 0) ::close(master);
    return false;
  }
  const char* name = ptsname(master);
  if (!name) {
    *error = QStringLiteral("no pseudo terminal name");
    ::close(master);
    return false;
  }
  *slaveName = QString::fromLocal8Bit(name);
  // Holding the slave side open keeps the master readable between the tool's
  // opens; raw mode keeps the line from echoing or editing the frames.
  const int slave = ::open(name, O_RDWR | O_NOCTTY);
  if (slave >= 0) {
    termios tio{};
    if (tcgetattr(slave, &tio) == 0) {
      cfmakeraw(&tio);
      tcsetattr(slave, TCSANOW, &tio);
    }
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  // The notifier fires when the master has bytes to read, and the reader is parented to it.
  auto* notifier = new QSocketNotifier(master, QSocketNotifier::Read, parent);
  auto* reader = new StreamReader(card, [master](const QByteArray& r) {
    qsizetype done = 0;
    // Writing loops over partial writes and gives up on an error or a zero return.
    while (done < r.size()) {
      const ssize_t n = ::write(master, r.constData() + done, static_cast<size_t>(r.size() - done));
      if (n <= 0) break;
      done += n;
    }
  }, notifier);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [master, reader] {
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::read(master, chunk, sizeof chunk);
      if (n <= 0) break;
      reader->feed(QByteArray(chunk, static_cast<qsizetype>(n)));
    }
  });
  return true;
}

}  // namespace sim
