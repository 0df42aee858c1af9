/*
 * Wraps any Link to watch a cancel token and report frames. Each call first checks the token, and
 * once it is cancelled, closes the inner link for good. Waits handed to the inner link are cut
 * into short slices, so the token is checked again soon.
 */
#include "link/watched_link.h"

#include <algorithm>

namespace {
// The longest single wait handed to the inner link, so a cancel is seen within about 50 ms.
constexpr int kWaitSliceMs = 50;
}  // namespace

WatchedLink::WatchedLink(std::unique_ptr<Link> inner, const CancelToken& token, FrameSent sent)
    : inner_(std::move(inner)), token_(token), sent_(std::move(sent)) {}

LinkFactory WatchedLink::factory(LinkFactory inner, const CancelToken& token, FrameSent sent) {
  // The token is captured by reference and must outlive every link this factory makes.
  return [inner = std::move(inner), &token, sent = std::move(sent)](
             const LinkSettings& settings, const LinkPorts& ports) -> std::unique_ptr<Link> {
    return std::make_unique<WatchedLink>(inner(settings, ports), token, sent);
  };
}

QString WatchedLink::open() {
  // The inner link's open may consult this predicate while it waits to connect.
  inner_->setGiveUp([this] { return token_.cancelled(); });
  return inner_->open();
}

void WatchedLink::close() {
  // closed_ makes close idempotent, so a cancel and the owner's close together close the inner
  // link only once.
  if (closed_) return;
  closed_ = true;
  inner_->close();
}

bool WatchedLink::closedByCancel() {
  if (!token_.cancelled()) return false;
  close();
  return true;
}

bool WatchedLink::write(const quint8* data, int n) {
  if (closed_ || closedByCancel()) return false;
  if (!inner_->write(data, n)) return false;
  QByteArray frame(reinterpret_cast<const char*>(data), n);
  // again compares with the frame written before, for example a resend of the same bytes after no
  // reply.
  const bool again = frame == last_;
  last_ = std::move(frame);
  if (sent_) sent_(last_, again);
  return true;
}

int WatchedLink::read(quint8* into, int capacity) {
  if (closed_ || closedByCancel()) return 0;
  return inner_->read(into, capacity);
}

bool WatchedLink::waitForBytes(int ms) {
  if (closed_ || closedByCancel()) return false;
  // A false after a short slice sends a caller such as receiveWhole back round its loop with the
  // time left.
  return inner_->waitForBytes(std::min(ms, kWaitSliceMs));
}
