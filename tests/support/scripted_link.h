#pragma once
// A transport for tests of the link's callers: records every frame written and
// answers from a script. Several links made by one factory share the script,
// so a test sees every open, frame and close of a command.
#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

#include "link/link.h"

struct LinkScript {
  // The reply to the n-th frame written (n from 1); empty for none.
  std::function<QByteArray(const QByteArray& frame, int n)> answer;
  QString openFailure;        // non-empty: open() fails with this text
  bool serial = false;        // behave as a serial device
  QList<QByteArray> sent;     // every frame written, in order
  int opens = 0, closes = 0;
  bool open = false;
  QByteArray pending;         // reply bytes not yet read
  int pieceSize = 0;          // when > 0, a read delivers at most this many bytes

  // The factory to hand to TpicForm; the script must outlive the links.
  LinkFactory factory();
};

class ScriptedLink : public Link {
 public:
  explicit ScriptedLink(LinkScript& script) : script_(script) {}
  QString open() override;
  void close() override;
  bool write(const quint8* data, int n) override;
  int read(quint8* into, int capacity) override;
  bool waitForBytes(int) override { return !script_.pending.isEmpty(); }
  bool serial() const override { return script_.serial; }
  bool datagrams() const override { return false; }

 private:
  LinkScript& script_;
};
