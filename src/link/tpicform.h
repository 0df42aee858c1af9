#pragma once
// The owner of the link to the controller card: opens and closes it, sends
// frames with pacing, waits for replies and runs the confirmed exchange.
// Every command opens the link at its start and closes it at its end.
#include <QString>

#include <memory>

#include "base/operator.h"
#include "link/frame_buffer.h"
#include "link/link.h"
#include "link/link_clock.h"
#include "link/link_settings.h"

class TpicForm {
 public:
  // The settings are read at every open, so they follow the main window's
  // fields; they, the operator and the clock must outlive this object.
  TpicForm(const LinkSettings& settings, Operator& op, LinkClock& clock, LinkPorts ports = {});
  ~TpicForm();

  // Tests and the virtual card swap the transports here.
  void setLinkFactory(LinkFactory factory) { factory_ = std::move(factory); }
  void setPorts(const LinkPorts& ports) { ports_ = ports; }

  // Opens the link for the current link type; on failure shows the message
  // (caption "出错提示") and leaves the link closed.
  void openClick();
  // Closes the link; harmless when it is closed.
  void closeClick();
  bool isOpen() const { return link_ != nullptr; }

  // Sends the first n bytes of the send buffer, then paces: n + 1 units of
  // more than 500 ticks, up to one deadline from the end of the write.
  // Nothing is sent when the link is closed.
  void rawSend(int n);
  // Waits for a reply into the receive buffer; returns its length. It sleeps
  // 500 ms and then polls; with fast replies (LinkSettings::fast) it returns
  // as soon as a whole reply is in, and never later than that.
  int rawReceive();
  // Appends the CRC at n, n + 1 and sends the n + 2 bytes up to five times
  // until a reply of more than 2 bytes comes. After five failures shows the
  // failure label followed by "下载不成功，重新再试" and closes the link.
  // Returns the length of the last reply (0 for a frame that does not fit).
  int exchange(int n, const QString& failureLabel);

  // The clock command: sets the card's clock from the local date and time.
  // True when the card answered.
  bool loadtimeClick();

  SendBuffer& sendBuffer() { return send_; }
  ReceiveBuffer& receiveBuffer() { return receive_; }
  Operator& op() { return op_; }
  LinkClock& clock() { return clock_; }

 private:
  // Returns once the clock reaches the deadline: sleeps through most of the
  // wait and spins only its last stretch.
  void waitUntil(qint64 deadline);
  // Within the 500 ms the receive would sleep, the bytes until they make a
  // whole reply. 0 when nothing came.
  int receiveWhole();
  // After the sleep: attempts until one delivers or the polling time is over.
  int poll();

  const LinkSettings& settings_;
  Operator& op_;
  LinkClock& clock_;
  LinkPorts ports_;
  LinkFactory factory_;
  std::unique_ptr<Link> link_;
  SendBuffer send_;
  ReceiveBuffer receive_;
};
