#include "link/tpicform.h"

#include <algorithm>

#include "base/operator.h"
#include "link/frames.h"
#include "link/tram.h"
#include "link/whole_reply.h"

namespace {
constexpr int kAttempts = 5;
constexpr qint64 kTicksPerMs = 10000;
// Each unit of pacing lasts more than 500 ticks: 501 at the least.
constexpr qint64 kPaceUnitTicks = 501;
constexpr int kReceiveSleepMs = 500;
constexpr qint64 kPollTicks = 50000;
constexpr qint64 kSerialSettleTicks = 1000;
constexpr int kSerialRest = 100;
// A sleep may wake this late; the rest of a wait is spun.
constexpr qint64 kSpinTicks = kTicksPerMs;
// How long a fast receive naps when the link returned from its wait early.
constexpr qint64 kNapTicks = kTicksPerMs;
}  // namespace

TpicForm::TpicForm(const LinkSettings& settings, Operator& op, LinkClock& clock, LinkPorts ports)
    : settings_(settings), op_(op), clock_(clock), ports_(ports), factory_(makeLink) {}

TpicForm::~TpicForm() { closeClick(); }

void TpicForm::openClick() {
  closeClick();
  std::unique_ptr<Link> link = factory_(settings_, ports_);
  const QString failure = link->open();
  if (!failure.isEmpty()) {
    op_.message(failure, kErrorCaption);
    return;
  }
  link_ = std::move(link);
}

void TpicForm::closeClick() {
  if (!link_) return;
  link_->close();
  link_.reset();
}

void TpicForm::waitUntil(qint64 deadline) {
  for (;;) {
    const qint64 left = deadline - clock_.ticks();
    if (left <= 0) return;
    if (left > kSpinTicks) clock_.sleepTicks(left - kSpinTicks);
  }
}

void TpicForm::rawSend(int n) {
  if (!link_ || n < 0 || n > SendBuffer::kSize) return;
  link_->write(send_.data(), n);
  // One deadline for the whole pause, so time lost to a late wake-up is made
  // up within the frame rather than added per byte.
  waitUntil(clock_.ticks() + (n + 1) * kPaceUnitTicks);
}

int TpicForm::rawReceive() {
  receive_.length = 0;
  int got = 0;
  if (settings_.fast && link_) got = receiveWhole();
  else clock_.sleep(kReceiveSleepMs);
  if (!link_) return 0;
  if (got == 0) got = poll();
  receive_.length = got;
  return got;
}

int TpicForm::receiveWhole() {
  const bool serial = link_->serial();
  const int capacity = serial ? 1 + kSerialRest : ReceiveBuffer::kSize;
  quint8* into = receive_.bytes.data();
  const qint64 deadline = clock_.ticks() + kReceiveSleepMs * kTicksPerMs;
  int got = 0;
  for (;;) {
    const qint64 left = deadline - clock_.ticks();
    if (left <= 0) break;
    if (!link_->waitForBytes(static_cast<int>((left + kTicksPerMs - 1) / kTicksPerMs))) {
      clock_.sleepTicks(std::min(left, kNapTicks));
      continue;
    }
    got += link_->read(into + got, capacity - got);
    if (got > 0 && (link_->datagrams() || got == capacity || isWholeReply(into, got))) return got;
  }
  // No whole reply in time: what came is what the receive would have read
  // after its sleep, with anything that has arrived since.
  if (got > 0 && link_->waitForBytes(0)) got += link_->read(into + got, capacity - got);
  return got;
}

int TpicForm::poll() {
  const bool serial = link_->serial();
  const qint64 start = clock_.ticks();
  int got = 0;
  for (;;) {
    const qint64 elapsed = clock_.ticks() - start;
    got = link_->read(receive_.bytes.data(), serial ? 1 : ReceiveBuffer::kSize);
    if (got > 0 || elapsed > kPollTicks) break;
  }
  if (serial && got > 0) {
    waitUntil(clock_.ticks() + kSerialSettleTicks + 1);
    got += link_->read(receive_.bytes.data() + 1, kSerialRest);
  }
  return got;
}

int TpicForm::exchange(int n, const QString& failureLabel) {
  receive_.length = 0;
  if (n < 0 || n > SendBuffer::kSize - 2) return 0;  // room for the CRC
  const auto crc = TRam::instance().crc(send_.data(), n);
  send_.data()[n] = crc[0];
  send_.data()[n + 1] = crc[1];
  int got = 0;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    rawSend(n + 2);
    got = rawReceive();
    if (got > 2) return got;
  }
  op_.message(failureLabel + QStringLiteral("下载不成功，重新再试"), kCardErrorCaption);
  closeClick();
  return got;
}

bool TpicForm::loadtimeClick() {
  openClick();
  if (!isOpen()) return false;
  int got = 0;
  if (buildClockFrame(send_, clock_.localNow())) got = exchange(send_.position(), QString());
  closeClick();
  return got > 2;
}
