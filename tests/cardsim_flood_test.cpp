// The virtual card under a flood of bytes that start no frame: it finds its
// way back to the next frame in one pass, and every other connection is
// answered meanwhile.
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "link/tram.h"
#include "support/card_sim.h"

namespace {

// F1 6F 00 04 and its CRC: a request for the RS485 settings.
QByteArray configRead() {
  QByteArray frame = QByteArray::fromHex("F16F0004");
  const auto crc = TRam::instance().crc(reinterpret_cast<const quint8*>(frame.constData()), 4);
  frame.append(static_cast<char>(crc[0]));
  frame.append(static_cast<char>(crc[1]));
  return frame;
}

// The reply to a configuration read sent on `socket`, waiting at most `ms`.
QByteArray answer(QTcpSocket& socket, int ms) {
  socket.write(configRead());
  socket.waitForBytesWritten(ms);
  QByteArray reply;
  while (reply.size() < 10 && socket.waitForReadyRead(ms)) reply += socket.readAll();
  return reply;
}

struct Flood {
  const char* name;
  QByteArray pattern;  // repeated to 1 MB
};

class CardSimFlood : public ::testing::TestWithParam<Flood> {};

TEST_P(CardSimFlood, AnswersEveryConnectionAndResynchronises) {
  CardSimProcess card({"--no-udp"});
  ASSERT_NE(card.tcpPort(), 0);
  QTcpSocket flood, other;
  flood.connectToHost("127.0.0.1", card.tcpPort());
  other.connectToHost("127.0.0.1", card.tcpPort());
  ASSERT_TRUE(flood.waitForConnected(3000));
  ASSERT_TRUE(other.waitForConnected(3000));

  QByteArray junk;
  while (junk.size() < (1 << 20)) junk += GetParam().pattern;
  flood.write(junk);
  while (flood.bytesToWrite() > 0 && flood.waitForBytesWritten(3000)) {
  }
  // A stalled card took about ten seconds over one megabyte; a few are plenty.
  EXPECT_EQ(answer(other, 3000).size(), 10);
  EXPECT_EQ(answer(flood, 3000).size(), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Junk, CardSimFlood,
    ::testing::Values(Flood{"Zeros", QByteArray(64, '\0')},
                      Flood{"BrokenPreambles", QByteArray::fromHex("F7C5B498FF00")},
                      Flood{"BoardHeadersWithBadLengths", QByteArray::fromHex("FE5C4B8900000000")},
                      Flood{"ClockStartsThatGoNowhere", QByteArray::fromHex("0101F1")}),
    [](const ::testing::TestParamInfo<Flood>& info) { return std::string(info.param.name); });

}  // namespace
