#pragma once
// One transport to the controller card, used in blocking mode on the calling
// thread: TCP, UDP or a serial device behind the same few operations.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

#include "link/link_settings.h"

// Ports and bounds of the network transports; tests pick their own ports.
struct LinkPorts {
  quint16 tcp = 8012;
  quint16 udp = 8000;       // the card's UDP port
  int connectTimeoutMs = 3000;
  int readTimeoutMs = 200;  // TCP read and UDP receive time-out
};

class Link {
 public:
  virtual ~Link() = default;
  // Empty on success, else the message for the person ("无法连接到 ...").
  virtual QString open() = 0;
  virtual void close() = 0;
  // Blocks until the bytes are handed on; false when the transport refused them.
  virtual bool write(const quint8* data, int n) = 0;
  // One receive attempt of at most `capacity` bytes; 0 when nothing came
  // within the transport's wait (a serial read returns at once). Returns at
  // once when bytes are waiting.
  virtual int read(quint8* into, int capacity) = 0;
  // Waits up to ms for bytes to read; true as soon as there are some. May
  // return false early, for a connection that is gone.
  virtual bool waitForBytes(int ms) = 0;
  // A serial reply is read as its first byte, a short settle, then the rest.
  virtual bool serial() const = 0;
  // Every read is one datagram, and one datagram is the whole reply.
  virtual bool datagrams() const = 0;

  // Asked now and then while open() waits; a yes ends the wait as a failure.
  void setGiveUp(std::function<bool()> giveUp) { giveUp_ = std::move(giveUp); }

 protected:
  bool mayGiveUp() const { return bool(giveUp_); }
  bool givenUp() const { return giveUp_ && giveUp_(); }

 private:
  std::function<bool()> giveUp_;
};

using LinkFactory = std::function<std::unique_ptr<Link>(const LinkSettings&, const LinkPorts&)>;

// The transport for the link type of the settings (0 TCP, 1 UDP, 2 COM).
std::unique_ptr<Link> makeLink(const LinkSettings& settings, const LinkPorts& ports);
