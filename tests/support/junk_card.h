#pragma once
// A card on loopback TCP that answers every read with the same bytes, none of
// which make a frame the tool expects. It serves from a thread of its own, so
// a blocked caller (a child process it waits for) is answered all the same.
#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

class JunkCard {
 public:
  explicit JunkCard(QByteArray reply) : reply_(std::move(reply)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listen_, 4) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~JunkCard() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listen_);
  }
  JunkCard(const JunkCard&) = delete;
  JunkCard& operator=(const JunkCard&) = delete;

  quint16 port() const { return port_; }

 private:
  void serve() {
    int client = -1;
    while (!stop_) {
      pollfd fds[2] = {{listen_, POLLIN, 0}, {client, POLLIN, 0}};
      if (::poll(fds, client < 0 ? 1 : 2, 50) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        if (client >= 0) ::close(client);
        client = ::accept(listen_, nullptr, nullptr);
        continue;
      }
      char chunk[4096];
      const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
      if (got <= 0) {
        ::close(client);
        client = -1;
      } else {
        ::send(client, reply_.constData(), static_cast<size_t>(reply_.size()), MSG_NOSIGNAL);
      }
    }
    if (client >= 0) ::close(client);
  }

  QByteArray reply_;
  int listen_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// A loopback port where nothing listens: a connection to it is refused.
inline quint16 refusingPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(s, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}
