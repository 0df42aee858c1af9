// Open, close, pacing, receive and the confirmed exchange, on a scripted
// transport and a fake clock.
#include <gtest/gtest.h>

#include <limits>

#include "link/frames.h"
#include "link/serial_link.h"
#include "link/tpicform.h"
#include "support/scripted_card.h"

namespace {

const QString kFailure = QStringLiteral("下载不成功，重新再试");
const QString kExchangeCaption = QStringLiteral("与控制卡通信出错");

struct LinkFixture : ScriptedCardTest {

  // Builds a configuration read and exchanges it.
  int exchangeConfigRead(const QString& label = QString()) {
    pic.openClick();
    buildConfigRead(pic.sendBuffer());
    return pic.exchange(4, label);
  }
};

TEST_F(LinkFixture, AnswerAfterTheFourthSendSucceeds) {
  // The card is silent for three sends. Each of the four sends is followed by a 500 ms sleep,
  // hence 2000 in total.
  script.answer = [](const QByteArray&, int n) { return n >= 4 ? QByteArray(3, 'k') : QByteArray(); };
  EXPECT_EQ(exchangeConfigRead(), 3);
  EXPECT_EQ(script.sent.size(), 4);
  EXPECT_TRUE(op.messages().isEmpty());
  EXPECT_TRUE(pic.isOpen());
  EXPECT_EQ(clock.sleptMs, 4 * 500);
}

// With no answer, exchange sends five times, prefixes the label to the failure text, and closes
// the link exactly once.
TEST_F(LinkFixture, NoAnswerGivesFiveSendsOneMessageAndAClosedLink) {
  EXPECT_EQ(exchangeConfigRead(QStringLiteral("变量1")), 0);
  EXPECT_EQ(script.sent.size(), 5);
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_EQ(op.messages()[0].text, QStringLiteral("变量1") + kFailure);
  EXPECT_EQ(op.messages()[0].caption, kExchangeCaption);
  EXPECT_FALSE(pic.isOpen());
  EXPECT_EQ(script.closes, 1);
}

// Two bytes do not count as an answer, so all five sends are made, yet exchange still returns the
// length of the last reply, 2.
TEST_F(LinkFixture, ReplyOfTwoBytesCountsAsNone) {
  script.answer = [](const QByteArray&, int) { return QByteArray(2, 'k'); };
  EXPECT_EQ(exchangeConfigRead(), 2);
  EXPECT_EQ(script.sent.size(), 5);
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_EQ(op.messages()[0].text, kFailure);
}

TEST_F(LinkFixture, ExchangeSendsTheFrameWithItsCrc) {
  script.answer = [](const QByteArray&, int) { return QByteArray(6, 'k'); };
  exchangeConfigRead();
  ASSERT_EQ(script.sent.size(), 1);
  EXPECT_EQ(script.sent[0], QByteArray::fromHex("F16F00040306"));
}

// kSize − 1 is refused because the two CRC bytes would pass the end. The two largest ints check
// that adding the CRC length cannot wrap into an accepted size.
TEST_F(LinkFixture, FrameTooLongForTheBufferIsNotSent) {
  pic.openClick();
  for (int n : {SendBuffer::kSize - 1, std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()}) {
    EXPECT_EQ(pic.exchange(n, QString()), 0) << n;
  }
  EXPECT_TRUE(script.sent.isEmpty());
}

// Sending n bytes costs about 500 to 700 ticks per byte, plus one. For n = 6 the time must fall
// between 3500 and 5900 ticks.
TEST_F(LinkFixture, PacingGrowsWithTheFrame) {
  pic.openClick();
  for (int n : {0, 6, 518}) {
    const qint64 before = clock.ticks();
    pic.rawSend(n);
    const qint64 spent = clock.ticks() - before;
    EXPECT_GT(spent, (n + 1) * 500) << n;
    EXPECT_LT(spent, (n + 1) * 700 + 1000) << n;
  }
}

TEST_F(LinkFixture, PacingSleepsThroughTheFrameAndSpinsOnlyItsEnd) {
  pic.openClick();
  const qint64 before = clock.ticks();
  pic.rawSend(518);
  const qint64 spent = clock.ticks() - before;
  // At least 501 ticks per byte for 519 bytes. 10000 ticks make one millisecond.
  EXPECT_GE(spent, 519 * 501);
  // What was not slept was spun: at most the last millisecond.
  EXPECT_LE(spent - clock.nappedTicks, 10000 + 5 * clock.step);
}

// A clock whose sleeps wake late, as on a busy machine.
class LateClock : public FakeClock {
 public:
  // Every sleep wakes late ticks after it was due.
  void sleepTicks(qint64 ticks) override { FakeClock::sleepTicks(ticks + late); }
  qint64 late = 3000;
};

// Lateness may appear once per frame, within late plus two clock steps. For 2128 byte times,
// paying 3000 ticks each would add millions of ticks.
TEST(LinkPacing, LateWakeUpIsMadeUpWithinTheFrameNotAddedPerByte) {
  LinkSettings settings;
  ScriptedOperator op;
  LateClock clock;
  LinkScript script;
  TpicForm pic(settings, op, clock);
  pic.setLinkFactory(script.factory());
  pic.openClick();
  for (int n : {6, 518, 2127}) {
    const qint64 before = clock.ticks();
    pic.rawSend(n);
    const qint64 spent = clock.ticks() - before;
    EXPECT_GE(spent, (n + 1) * 501) << n;
    EXPECT_LE(spent, (n + 1) * 501 + clock.late + 2 * clock.step) << n;
  }
}

TEST_F(LinkFixture, NetworkReplyIsReadWhole) {
  script.answer = [](const QByteArray&, int) { return QByteArray(150, 'r'); };
  pic.openClick();
  pic.rawSend(4);
  // A network reply is taken whole, all 150 bytes.
  EXPECT_EQ(pic.rawReceive(), 150);
  EXPECT_EQ(pic.receiveBuffer().reply(), QByteArray(150, 'r'));
}

TEST_F(LinkFixture, SerialReplyIsCutAfter101Bytes) {
  script.serial = true;
  script.answer = [](const QByteArray&, int) { return QByteArray(150, 'r'); };
  pic.openClick();
  pic.rawSend(4);
  // On a serial link, the receive stops after 101 bytes.
  EXPECT_EQ(pic.rawReceive(), 101);
}

TEST_F(LinkFixture, ReceiveWithoutReplyPollsThenGivesUp) {
  pic.openClick();
  const qint64 before = clock.ticks();
  EXPECT_EQ(pic.rawReceive(), 0);
  // With no reply, the receive waits more than 500 ms plus 5 ms of polling before returning 0.
  EXPECT_GT(clock.ticks() - before, 500 * 10000 + 50000);
}

// A failed open shows its own text under the error caption, leaves the link closed and sends
// nothing.
TEST_F(LinkFixture, OpenFailureShowsItsMessageAndSendsNothing) {
  script.openFailure = QStringLiteral("无法打开 COM9");
  EXPECT_FALSE(pic.loadtimeClick());
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_EQ(op.messages()[0].text, QStringLiteral("无法打开 COM9"));
  EXPECT_EQ(op.messages()[0].caption, QStringLiteral("出错提示"));
  EXPECT_FALSE(pic.isOpen());
  EXPECT_TRUE(script.sent.isEmpty());
}

// The frame is the clock registers of the fake time followed by two CRC bytes. The link opens and
// closes once each, and a reply that counts shows nothing.
TEST_F(LinkFixture, ClockCommandSendsTheLocalTimeAndCloses) {
  clock.setNow(QDateTime(QDate(2017, 1, 15), QTime(12, 31, 25)));
  script.answer = [](const QByteArray&, int) { return QByteArray::fromHex("011002000008C077"); };
  EXPECT_TRUE(pic.loadtimeClick());
  ASSERT_EQ(script.sent.size(), 1);
  EXPECT_EQ(script.sent[0],
            QByteArray::fromHex("01100200000810 07E1 0001 000F 0002 000C 001F 0019 0001 3B65"));
  EXPECT_FALSE(pic.isOpen());
  EXPECT_EQ(script.opens, 1);
  EXPECT_EQ(script.closes, 1);
  EXPECT_TRUE(op.messages().isEmpty());
}

// The clock command passes no label, so the failure text stands alone after five sends.
TEST_F(LinkFixture, ClockWithoutAnswerShowsTheEmptyLabelMessage) {
  EXPECT_FALSE(pic.loadtimeClick());
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_EQ(op.messages()[0].text, kFailure);
  EXPECT_EQ(script.sent.size(), 5);
}

// "COMn" with n of 1 or more names /dev/ttyS(n−1). COM0, lowercase "com2" and bare names only gain
// a /dev/ prefix, and full paths are kept.
TEST(LinkSerialPorts, PortTextNamesADevice) {
  struct Case {
    const char* text;
    const char* device;
  } cases[] = {{"COM1", "/dev/ttyS0"},        {"COM10", "/dev/ttyS9"},
               {"/dev/pts/3", "/dev/pts/3"}, {"ttyUSB0", "/dev/ttyUSB0"},
               {"COM0", "/dev/COM0"},        {"com2", "/dev/com2"}};
  for (const Case& c : cases) EXPECT_EQ(serialDevicePath(c.text), c.device) << c.text;
}

// Type 0 tries TCP to the loopback address, and type 2 tries a serial port that does not exist.
// Each failure text names its endpoint.
TEST(LinkRealTransports, OpenFailuresNameTheEndpoint) {
  struct Case {
    int type;
    QString comm, address, message;
  } cases[] = {
      {0, "COM1", "127.0.0.1", QStringLiteral("无法连接到 127.0.0.1")},
      {2, "no-such-port-ledsign", "", QStringLiteral("无法打开 no-such-port-ledsign")},
  };
  for (const Case& c : cases) {
    LinkSettings settings{c.comm, c.address, c.type};
    ScriptedOperator op;
    SystemClock clock;
    LinkPorts ports;
    ports.tcp = 1;  // nothing listens on port 1 of the loopback
    TpicForm pic(settings, op, clock, ports);
    pic.openClick();
    EXPECT_FALSE(pic.isOpen());
    ASSERT_EQ(op.messages().size(), 1);
    EXPECT_EQ(op.messages()[0].text, c.message);
    EXPECT_EQ(op.messages()[0].caption, QStringLiteral("出错提示"));
  }
}

}  // namespace
