// Fast replies: a receive that ends as soon as its whole reply is in. The
// frames, their order and the waits that no reply can shorten stay as they
// are; a card whose replies are not recognisable frames gets the same wait
// and the same bytes as without fast replies.
#include <gtest/gtest.h>

#include <QtEndian>

#include "link/download_fixed.h"
#include "link/download_variables.h"
#include "link/frames.h"
#include "link/tram.h"
#include "link/whole_reply.h"
#include "support/download_fixture.h"

namespace {

constexpr qint64 kTicksPerMs = 10000;

// A board reply: header, total length, the command, zeros, FF FF.
QByteArray boardReply(int total) {
  QByteArray r = QByteArray::fromHex("FE5C4B89");
  r.append(4, '\0');
  qToLittleEndian(quint32(total), r.data() + 4);
  r.append(QByteArray::fromHex("2200007691"));
  r.append(QByteArray(total - r.size() - 2, '\0'));
  r.append("\xFF\xFF", 2);
  return r;
}

QByteArray withCrc(QByteArray bytes) {
  const auto crc = TRam::instance().crc(bytes);
  bytes.append(char(crc[0]));
  bytes.append(char(crc[1]));
  return bytes;
}

struct ReplyCase {
  const char* name;
  QByteArray bytes;
  bool whole;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class WholeReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(WholeReply, IsKnownByItsOwnShape) {
  const QByteArray& b = GetParam().bytes;
  EXPECT_EQ(isWholeReply(reinterpret_cast<const quint8*>(b.constData()), int(b.size())), GetParam().whole);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, WholeReply,
    ::testing::Values(ReplyCase{"BoardAcknowledgement", boardReply(19), true},
                      ReplyCase{"BoardQueryReply", boardReply(38), true},
                      ReplyCase{"BoardFrameCutShort", boardReply(38).left(37), false},
                      ReplyCase{"BoardFrameWithAByteMore", boardReply(19) + 'x', false},
                      ReplyCase{"BoardFrameWithoutItsClose", boardReply(19).left(17) + "\xFF\x00", false},
                      ReplyCase{"ConfigurationReply", withCrc(QByteArray::fromHex("F16F000401000000")), true},
                      ReplyCase{"WriteReply", withCrc(QByteArray::fromHex("F1DE0004")), true},
                      ReplyCase{"ClockReply", withCrc(QByteArray::fromHex("011002000008")), true},
                      ReplyCase{"CrcFrameCutShort", withCrc(QByteArray::fromHex("F16F000401000000")).left(9), false},
                      ReplyCase{"PlainBytes", QByteArray("abc"), false},
                      ReplyCase{"Nothing", QByteArray(), false}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

class FastReceive : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    settings.fast = true;
    pic.openClick();
  }
  // Sends a frame and receives; the fake time the receive took.
  qint64 receive(int* got) {
    buildConfigRead(pic.sendBuffer());
    pic.rawSend(4);
    const qint64 before = clock.ticks();
    *got = pic.rawReceive();
    return clock.ticks() - before;
  }
};

TEST_F(FastReceive, WholeReplyEndsTheReceiveAtOnce) {
  script.answer = [](const QByteArray&, int) { return boardReply(19); };
  int got = 0;
  EXPECT_LT(receive(&got), kTicksPerMs);
  EXPECT_EQ(got, 19);
  EXPECT_EQ(pic.receiveBuffer().reply(), boardReply(19));
  EXPECT_EQ(clock.sleptMs, 0);
}

TEST_F(FastReceive, ReplyArrivingInPiecesIsGatheredWhole) {
  script.answer = [](const QByteArray&, int) { return boardReply(38); };
  script.pieceSize = 5;
  int got = 0;
  EXPECT_LT(receive(&got), kTicksPerMs);
  EXPECT_EQ(got, 38);
}

TEST_F(FastReceive, UnknownReplyTakesTheWholeSleepAndGivesTheSameBytes) {
  script.answer = [](const QByteArray&, int) { return QByteArray("abc"); };
  int got = 0;
  EXPECT_GE(receive(&got), 500 * kTicksPerMs);
  EXPECT_EQ(got, 3);
  EXPECT_EQ(pic.receiveBuffer().reply(), QByteArray("abc"));
}

TEST_F(FastReceive, NoReplyWaitsNoLongerThanTheReceiveWithoutFastReplies) {
  // One tick per clock reading, so that reading the clock costs next to nothing.
  clock.step = 1;
  int got = 0;
  const qint64 fast = receive(&got);
  EXPECT_EQ(got, 0);
  settings.fast = false;
  const qint64 normal = receive(&got);
  EXPECT_EQ(got, 0);
  EXPECT_GE(fast, 500 * kTicksPerMs);
  // The fast wait reads the clock twice a millisecond more.
  EXPECT_LE(fast, normal + 2 * 500);
}

TEST_F(FastReceive, CardThatAnswersFromTheFourthSendStillSucceeds) {
  script.answer = [](const QByteArray&, int n) {
    return n >= 4 ? withCrc(QByteArray::fromHex("F16F000401000000")) : QByteArray();
  };
  buildConfigRead(pic.sendBuffer());
  EXPECT_EQ(pic.exchange(4, QString()), 10);
  EXPECT_EQ(script.sent.size(), 4);
  EXPECT_TRUE(op.messages().isEmpty());
}

// A card whose replies are frames of their own: board replies to board
// frames, CRC-closed replies to card command frames.
QByteArray promptCard(const QByteArray& frame, int) {
  if (frame.startsWith("\xF7")) return {};
  if (frame.startsWith("\xFE")) return boardReply(frame.mid(8, 5) == QByteArray::fromHex("F20000B2F5") ? 38 : 19);
  return withCrc(frame.left(4));
}

class FastDownload : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    script.answer = promptCard;
    project.colourType = 1;
    project.signWidth = 256;
    add("表格1", 1, 4, 2, 60, 30, "2010", "3;2");
    add("时间3", 1, 8, 40, 64, 16, "4213" "0002" "0003");
    add("数值变量1", 1, 0, 0, 48, 16, "7001" "1" "0064" "0000", "123");
    add("标签变量1", 1, 0, 20, 48, 16, "8102" "00C8" "01" + QByteArray(600, 'L'));
  }
  struct Run {
    QList<QByteArray> sent;
    qint64 sleptMs;
  };
  Run run(bool fast, bool fixed) {
    script.sent.clear();
    clock.sleptMs = 0;
    settings.fast = fast;
    EXPECT_TRUE(fixed ? downloadFixed(pic, project) : downloadVariables(pic, project));
    return {script.sent, clock.sleptMs};
  }
};

TEST_F(FastDownload, FixedInterfaceSendsTheSameFramesAndKeepsTheWaitsWithoutReplies) {
  const Run normal = run(false, true);
  const Run fast = run(true, true);
  EXPECT_EQ(fast.sent, normal.sent);
  EXPECT_EQ(normal.sleptMs, 500 + 500 + 1000 + 500 + 500 + 500 + 500 + 200);
  // After the preamble, after the project list and at the end.
  EXPECT_EQ(fast.sleptMs, 500 + 1000 + 200);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FastDownload, VariablesSendTheSameFramesWithoutSleeping) {
  const Run normal = run(false, false);
  const Run fast = run(true, false);
  EXPECT_EQ(fast.sent, normal.sent);
  EXPECT_EQ(normal.sleptMs, 4 * 500);
  EXPECT_EQ(fast.sleptMs, 0);
  EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
