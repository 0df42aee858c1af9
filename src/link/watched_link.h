#pragma once
// A link that watches a card command from outside the transport: it closes
// the transport at its first read or write after a cancel, gives up a pending
// open, and reports each frame it hands on.
#include <QByteArray>

#include <functional>
#include <memory>

#include "link/cancel_token.h"
#include "link/link.h"

class WatchedLink : public Link {
 public:
  // Called with each frame written; `again` is true when it repeats the frame
  // written just before (the confirmed exchange sending it once more).
  using FrameSent = std::function<void(const QByteArray& frame, bool again)>;

  WatchedLink(std::unique_ptr<Link> inner, const CancelToken& token, FrameSent sent);

  QString open() override;
  void close() override;
  bool write(const quint8* data, int n) override;
  int read(quint8* into, int capacity) override;
  // Waits in slices, so that a cancel closes the transport while a reply is awaited.
  bool waitForBytes(int ms) override;
  bool serial() const override { return inner_->serial(); }
  bool datagrams() const override { return inner_->datagrams(); }

  // Wraps every link that `inner` makes.
  static LinkFactory factory(LinkFactory inner, const CancelToken& token, FrameSent sent);

 private:
  // True when the command has been cancelled; the transport is then closed.
  bool closedByCancel();

  std::unique_ptr<Link> inner_;
  const CancelToken& token_;
  FrameSent sent_;
  QByteArray last_;
  bool closed_ = false;
};
