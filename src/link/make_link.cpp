/*
 * Picks the transport by link type: 1 UDP, 2 serial, and every other value, 0 included, TCP.
 */
#include "link/link.h"
#include "link/serial_link.h"
#include "link/tcp_link.h"
#include "link/udp_link.h"

std::unique_ptr<Link> makeLink(const LinkSettings& settings, const LinkPorts& ports) {
  switch (settings.type) {
    case 1:
      return std::make_unique<UdpLink>(settings.address, ports.udp, ports.readTimeoutMs);
    case 2:
      return std::make_unique<SerialLink>(settings.comm);
    // TCP takes both connect and read time-outs, UDP only the read time-out, serial only the port
    // name.
    default:
      return std::make_unique<TcpLink>(settings.address, ports.tcp, ports.connectTimeoutMs,
                                        ports.readTimeoutMs);
  }
}
