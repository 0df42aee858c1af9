#include "link/tpicform.h"

#include "base/operator.h"
#include "link/frames.h"
#include "link/tram.h"

namespace {
constexpr int kAttempts = 5;
constexpr qint64 kPaceTicks = 500;
constexpr qint64 kPollTicks = 50000;
constexpr qint64 kSerialSettleTicks = 1000;
constexpr int kSerialRest = 100;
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

void TpicForm::busyWait(qint64 ticks) {
  const qint64 start = clock_.ticks();
  while (clock_.ticks() - start <= ticks) {
  }
}

void TpicForm::rawSend(int n) {
  if (!link_ || n < 0 || n > SendBuffer::kSize) return;
  link_->write(send_.data(), n);
  for (int i = 0; i <= n; ++i) busyWait(kPaceTicks);
}

int TpicForm::rawReceive() {
  clock_.sleep(500);
  receive_.length = 0;
  if (!link_) return 0;
  const bool serial = link_->serial();
  const qint64 start = clock_.ticks();
  int got = 0;
  for (;;) {
    const qint64 elapsed = clock_.ticks() - start;
    got = link_->read(receive_.bytes.data(), serial ? 1 : ReceiveBuffer::kSize);
    if (got > 0 || elapsed > kPollTicks) break;
  }
  if (serial && got > 0) {
    busyWait(kSerialSettleTicks);
    got += link_->read(receive_.bytes.data() + 1, kSerialRest);
  }
  receive_.length = got;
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
