// The link against the virtual card, started as a process: loopback TCP and
// UDP, and a pseudo terminal for the serial line.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "link/card_config.h"
#include "link/frames.h"
#include "link/tpicform.h"
#include "support/card_sim.h"
#include "support/case_names.h"
#include "support/cli_process.h"
#include "support/scripted_operator.h"

namespace {

// Real ticks and sleeps with a fixed local time.
class FixedTimeClock : public SystemClock {
 public:
  // The local time is pinned to one fixed moment, so the registers that SetsTheClock expects
  // follow from this value on every run, while ticks and sleeps still come from SystemClock.
  QDateTime localNow() override { return QDateTime(QDate(2017, 1, 15), QTime(12, 31, 25)); }
};

// One transport case: type 2 makes SetUp start the card with a pseudo terminal, type 1 is UDP and
// type 0 is TCP.
struct Endpoint {
  const char* name;
  int type;
  bool fast = false;  // fast replies
};

class CardSimLink : public ::testing::TestWithParam<Endpoint> {
 protected:
  void SetUp() override {
    // Only the pseudo-terminal case passes "--pty", so only that card reports a "pty" path in
    // ready for settings.comm.
    sim = std::make_unique<CardSimProcess>(GetParam().type == 2 ? QStringList{"--pty"} : QStringList{});
    // An empty ready object means the process never reported its endpoints; asserting here stops
    // the test before any port or path is read from it.
    ASSERT_FALSE(sim->ready.isEmpty()) << "ledcard-sim did not start";
    settings.type = GetParam().type;
    settings.fast = GetParam().fast;
    settings.address = "127.0.0.1";
    settings.comm = sim->ready["pty"].toString();
    // The ports come back as JSON numbers and are narrowed to quint16 for LinkPorts.
    ports.tcp = static_cast<quint16>(sim->ready["tcp"].toInt());
    ports.udp = static_cast<quint16>(sim->ready["udp"].toInt());
  }

  // Held by pointer so the process can be started in SetUp, once GetParam() knows which options it
  // needs.
  std::unique_ptr<CardSimProcess> sim;
  LinkSettings settings;
  LinkPorts ports;
  // Records every message shown to the operator, so tests can check that a success shows none, or
  // exactly the one expected.
  ScriptedOperator op;
  FixedTimeClock clock;
};

// The id is written as "300" and read back as 44, that is 300 − 256, so the test expects the id to
// keep only its low byte while baud and parity round-trip unchanged.
TEST_P(CardSimLink, WritesThenReadsTheSerialConfiguration) {
  TpicForm pic(settings, op, clock, ports);
  EXPECT_EQ(writeSerialConfig(pic, "300", 4, 2), SaveOutcome::Saved);
  auto config = readSerialConfig(pic);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->id, 44);
  EXPECT_EQ(config->baud, 4);
  EXPECT_EQ(config->parity, 2);
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_EQ(op.messages()[0].text, QStringLiteral("保存成功"));
}

// One clock frame must reach the card, and the logged registers must match the fixed time from
// FixedTimeClock; a successful set shows no operator message.
TEST_P(CardSimLink, SetsTheClock) {
  TpicForm pic(settings, op, clock, ports);
  EXPECT_TRUE(pic.loadtimeClick());
  auto log = sim->log();
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log[0]["kind"].toString(), "clock");
  EXPECT_EQ(log[0]["registers"].toArray(), (QJsonArray{2017, 1, 15, 2, 12, 31, 25, 1}));
  EXPECT_TRUE(op.messages().isEmpty());
}

// Each transport runs twice, with and without fast replies, and ByName() names the cases so that
// TestNames finds none of them numbered.
INSTANTIATE_TEST_SUITE_P(Transports, CardSimLink,
                         ::testing::Values(Endpoint{"Tcp", 0}, Endpoint{"Udp", 1}, Endpoint{"Pty", 2},
                                           Endpoint{"TcpFast", 0, true}, Endpoint{"UdpFast", 1, true},
                                           Endpoint{"PtyFast", 2, true}),
                         ByName());

// A card started with the given options and the tool's link to it over
// loopback: TCP, or UDP for link type 1.
class CardSimTest : public ::testing::Test {
 protected:
  // An ASSERT here only returns from start(), so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop the test when the card did not start.
  void start(QStringList options = {}, int type = 0, int readTimeoutMs = 200) {
    sim = std::make_unique<CardSimProcess>(std::move(options));
    ASSERT_FALSE(sim->ready.isEmpty()) << "ledcard-sim did not start";
    settings = {"COM1", "127.0.0.1", type};
    LinkPorts ports;
    ports.tcp = sim->tcpPort();
    ports.udp = sim->udpPort();
    ports.readTimeoutMs = readTimeoutMs;
    // pic already exists as a member, so the ports of the freshly started card reach it through
    // setPorts rather than its constructor.
    pic.setPorts(ports);
  }

  std::unique_ptr<CardSimProcess> sim;
  LinkSettings settings;
  ScriptedOperator op;
  FixedTimeClock clock;
  // Members are built in declaration order, so pic must stay below settings, op and clock, which
  // it receives at construction.
  TpicForm pic{settings, op, clock};
};
using CardSimRetries = CardSimTest;
using CardSimFrames = CardSimTest;

// The card ignores frames 1 to 3 and answers from frame 4, so four frames are logged, the third
// unanswered and the fourth answered, and the retries hide the failures from the operator.
TEST_F(CardSimRetries, AnswerFromTheFourthFrameStillSucceeds) {
  ASSERT_NO_FATAL_FAILURE(start({"--answer-from", "4"}));
  EXPECT_TRUE(pic.loadtimeClick());
  auto log = sim->log();
  ASSERT_EQ(log.size(), 4);
  EXPECT_FALSE(log[2]["answered"].toBool());
  EXPECT_TRUE(log[3]["answered"].toBool());
  EXPECT_TRUE(op.messages().isEmpty());
}

// With a 50 ms read timeout the silent card sees exactly five frames before the read gives up with
// one message and leaves the link closed.
TEST_F(CardSimRetries, SilentCardOverUdpGivesOneMessageAfterFiveFrames) {
  ASSERT_NO_FATAL_FAILURE(start({"--silent"}, 1, 50));
  EXPECT_FALSE(readSerialConfig(pic));
  EXPECT_EQ(sim->log().size(), 5);
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_EQ(op.messages()[0].text, QStringLiteral("下载不成功，重新再试"));
  EXPECT_FALSE(pic.isOpen());
}

// The four request bytes are followed by two bytes that the test expects to be a wrong CRC; the
// card still logs the frame as a config read, marks crcValid false and sends nothing back.
TEST_F(CardSimFrames, WrongCrcGetsNoAnswer) {
  ASSERT_NO_FATAL_FAILURE(start());
  pic.openClick();
  ASSERT_TRUE(pic.isOpen());
  pic.sendBuffer().start(0);
  pic.sendBuffer().appendText(QByteArray::fromHex("F16F00040307"));
  pic.rawSend(6);
  EXPECT_EQ(pic.rawReceive(), 0);
  pic.closeClick();
  auto log = sim->log();
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log[0]["kind"].toString(), "config-read");
  EXPECT_FALSE(log[0]["crcValid"].toBool());
}

// Bytes 60 to 63 of a valid image block are overwritten with F0 FF FF 7F, which read little-endian
// give 0x7FFFFFF0; the card logs that less 10 as the data length, records no area, and must still
// answer the following board query with 38 bytes.
TEST_F(CardSimFrames, WildDataLengthIsLoggedAndTheCardAnswersOn) {
  ASSERT_NO_FATAL_FAILURE(start());
  pic.openClick();
  ASSERT_TRUE(pic.isOpen());
  SendBuffer& buf = pic.sendBuffer();
  ASSERT_TRUE(buildImageBlock(buf, imageAreaId(1, 0), 1, QByteArray(16, '\xFF')));
  const QByteArray wild = QByteArray::fromHex("F0FFFF7F");  // data length near 2^31
  buf.store(60, wild);
  pic.rawSend(buf.position());
  pic.rawReceive();
  ASSERT_TRUE(buildBoardQuery(buf));
  pic.rawSend(buf.position());
  EXPECT_EQ(pic.rawReceive(), 38);
  pic.closeClick();
  auto log = sim->log();
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0]["dataLength"].toDouble(), 0x7FFFFFF0 - 10);
  EXPECT_FALSE(log[0].contains("area"));
}

// Four frames are logged: preamble, board query, project list and image block; 1024 bytes over a
// 64-row area give 16 byte columns, that is 128 pixels a row, matching the area's width.
TEST_F(CardSimFrames, BoardFramesOfAFixedInterface) {
  ASSERT_NO_FATAL_FAILURE(start());
  pic.openClick();
  ASSERT_TRUE(pic.isOpen());
  SendBuffer& buf = pic.sendBuffer();
  ASSERT_TRUE(buildPreamble(buf));
  pic.rawSend(buf.position());
  ASSERT_TRUE(buildBoardQuery(buf));
  pic.rawSend(buf.position());
  EXPECT_EQ(pic.rawReceive(), 38);
  ASSERT_TRUE(buildProjectList(buf, {{imageAreaId(1, 0), '8', 0, 32, 128, 64}}));
  pic.rawSend(buf.position());
  EXPECT_GE(pic.rawReceive(), 3);
  QByteArray data(1024, '\xFF');
  data[1] = '\x00';  // row 0, pixels 8..15 lit in the red plane
  ASSERT_TRUE(buildImageBlock(buf, imageAreaId(1, 0), 1, data));
  pic.rawSend(buf.position());
  EXPECT_GE(pic.rawReceive(), 3);
  pic.closeClick();

  auto log = sim->log();
  ASSERT_EQ(log.size(), 4);
  EXPECT_EQ(log[2]["areas"].toArray()[0].toObject()["w"].toInt(), 128);
  EXPECT_TRUE(log[3]["lengthsValid"].toBool());
  EXPECT_EQ(log[3]["byteColumns"].toInt(), 16);
  QImage page(sim->out() + "/page.png");
  ASSERT_EQ(page.size(), QSize(128, 64));
  // Pixel 0 stays black because data[0] is 0xFF, while pixel 8 comes from data[1], cleared to
  // 0x00, and so shows red.
  EXPECT_EQ(page.pixelColor(0, 0), QColor(Qt::black));
  EXPECT_EQ(page.pixelColor(8, 0), QColor(Qt::red));
}

// A default card answers the CLI read with id 1, baud 0 and parity 0; the clock run uses port 1,
// where the test expects the connection to be refused.
TEST(CardSimCli, SerialConfigReadPrintsJsonAndFailuresGoToStderr) {
  CardSimProcess sim;
  ASSERT_FALSE(sim.ready.isEmpty());
  const QString port = QString::number(sim.ready["tcp"].toInt());

  const CliResult read = runCli({"serial-config", "read", "--link", "tcp", "--address", "127.0.0.1", "--port", port});
  EXPECT_EQ(read.exitCode, 0);
  EXPECT_EQ(read.out.trimmed(), R"({"id":1,"baud":0,"parity":0})");

  const CliResult clock = runCli({"clock", "--link", "tcp", "--address", "127.0.0.1", "--port", "1"});
  EXPECT_NE(clock.exitCode, 0);
  EXPECT_TRUE(clock.err.contains(QStringLiteral("无法连接到 127.0.0.1")));
}

}  // namespace
