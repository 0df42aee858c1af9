#include "link/download_estimate.h"

#include <algorithm>
#include <cstring>

#include "base/operator.h"
#include "link/tpicform.h"

namespace {

constexpr double kTicksPerSecond = 1e7;
constexpr double kSerialBitsPerByte = 10;  // start, 8 data, stop
constexpr double kSerialBaud = 19200;
// Long enough for every reply a download judges: the board query wants 38.
constexpr int kReplyLength = 38;

// Time that passes only when it is looked at or slept: each look is one tick,
// so a busy-wait of more than 500 ticks lasts 501 of them as on a real clock.
class CountingClock : public LinkClock {
 public:
  qint64 ticks() override { return ++ticks_; }
  void sleep(int ms) override { ticks_ += qint64(ms) * 10000; }
  void sleepTicks(qint64 ticks) override { ticks_ += std::max<qint64>(ticks, 0); }
  QDateTime localNow() override { return QDateTime::currentDateTime(); }
  qint64 elapsed() const { return ticks_; }

 private:
  qint64 ticks_ = 0;
};

// A card that answers every frame at once, counting what it is sent.
class AnsweringLink : public Link {
 public:
  AnsweringLink(bool serial, DownloadEstimate& count) : serial_(serial), count_(count) {}
  QString open() override { return {}; }
  void close() override {}
  bool write(const quint8*, int n) override {
    ++count_.frames;
    count_.bytes += n;
    pending_ = kReplyLength;
    return true;
  }
  int read(quint8* into, int capacity) override {
    const int n = std::min(capacity, pending_);
    std::memset(into, 0, static_cast<size_t>(std::max(n, 0)));
    pending_ -= n;
    return n;
  }
  bool waitForBytes(int) override { return pending_ > 0; }
  bool serial() const override { return serial_; }
  // Each reply comes whole in one read.
  bool datagrams() const override { return true; }

 private:
  bool serial_;
  DownloadEstimate& count_;
  int pending_ = 0;
};

// Keeps the first message as the reason the download refused; shows nothing.
class RefusalOperator : public Operator {
 public:
  void message(const QString& text, const QString&) override {
    if (refusal.isEmpty()) refusal = text;
  }
  Answer question(const QString&, const QString&, Buttons) override { return Answer::Cancel; }
  QString openFile(const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
  void progress(const QString&, int) override {}
  void progressHide() override {}

  QString refusal;
};

}  // namespace

std::optional<DownloadEstimate> estimateDownload(const DownloadProject& p, DownloadKind kind,
                                                 const LinkSettings& settings,
                                                 QString* refusal) {
  const bool serial = settings.type == 2;
  DownloadEstimate estimate;
  RefusalOperator op;
  CountingClock clock;
  TpicForm pic(settings, op, clock);
  pic.setLinkFactory([&](const LinkSettings&, const LinkPorts&) -> std::unique_ptr<Link> {
    return std::make_unique<AnsweringLink>(serial, estimate);
  });
  if (!downloadFunction(kind)(pic, p)) {
    if (refusal) *refusal = op.refusal;
    return std::nullopt;
  }
  estimate.seconds = double(clock.elapsed()) / kTicksPerSecond;
  if (serial) estimate.seconds += double(estimate.bytes) * kSerialBitsPerByte / kSerialBaud;
  return estimate;
}

QString estimateText(const DownloadEstimate& e) {
  return QStringLiteral("预计 %1 帧，%2 字节，约 %3 秒")
      .arg(e.frames)
      .arg(e.bytes)
      .arg(e.seconds, 0, 'f', 1);
}
