// The card's RS485 settings: reply rules, device id text, save outcomes.
#include <gtest/gtest.h>

#include "link/card_config.h"
#include "link/tpicform.h"
#include "link/tram.h"
#include "support/scripted_card.h"

namespace {

// Appends the two bytes TRam::crc returns, in that order. For example, F16F0004 becomes
// F16F00040306.
QByteArray withCrc(QByteArray bytes) {
  auto c = TRam::instance().crc(bytes);
  return bytes.append(char(c[0])).append(char(c[1]));
}

// A reply counts only at exactly ten bytes. A baud byte above 4 reads as 0, while parity is kept
// as sent, even 9.
TEST(LinkConfigReply, AcceptsOnlyTenIntactBytes) {
  struct Case {
    const char* name;
    QByteArray reply;
    std::optional<std::array<int, 3>> config;
  } cases[] = {
      {"good", withCrc(QByteArray::fromHex("F16F0004 2C0402 00")), std::array<int, 3>{44, 4, 2}},
      {"baud above 4", withCrc(QByteArray::fromHex("F16F0004 010703 00")), std::array<int, 3>{1, 0, 3}},
      {"parity kept as sent", withCrc(QByteArray::fromHex("F16F0004 0102 09 00")),
       std::array<int, 3>{1, 2, 9}},
      {"nine bytes", withCrc(QByteArray::fromHex("F16F0004 010203")), std::nullopt},
      {"eleven bytes", withCrc(QByteArray::fromHex("F16F0004 0102030000")), std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = parseConfigReply(c.reply);
    ASSERT_EQ(got.has_value(), c.config.has_value()) << c.name;
    if (got) {
      EXPECT_EQ((std::array<int, 3>{got->id, got->baud, got->parity}), *c.config) << c.name;
    }
  }
}

// Flips each of the 80 bits of a good reply, one at a time, including bits of the CRC itself. Each
// single change must fail.
TEST(LinkConfigReply, OneFlippedBitFailsTheCrc) {
  const QByteArray good = withCrc(QByteArray::fromHex("F16F0004 2C0402 00"));
  for (int byte = 0; byte < 10; ++byte)
    for (int bit = 0; bit < 8; ++bit) {
      QByteArray bad = good;
      bad[byte] = char(bad[byte] ^ (1 << bit));
      EXPECT_FALSE(parseConfigReply(bad)) << byte << ":" << bit;
    }
}

// The text is read as decimal and kept to its low 8 bits: 300 gives 44 (300 − 256) and −1 gives
// 255. Unreadable text, empty text and a 0x prefix give 1, and surrounding spaces are allowed.
TEST(LinkConfigId, TextReadAsDecimalLow8Bits) {
  struct Case {
    const char* text;
    int id;
  } cases[] = {{"1", 1}, {"abc", 1}, {"300", 44}, {"", 1}, {"255", 255}, {"-1", 255}, {" 12 ", 12}, {"0x10", 1}};
  for (const Case& c : cases) EXPECT_EQ(deviceIdFromText(c.text), c.id) << c.text;
}

using ConfigFixture = ScriptedCardTest;

// A read sends exactly one frame, the read command with its CRC, closes the link afterwards and
// shows nothing on success.
TEST_F(ConfigFixture, ReadGivesTheCardsValuesAndClosesTheLink) {
  script.answer = [](const QByteArray&, int) { return withCrc(QByteArray::fromHex("F16F0004 070102 00")); };
  auto config = readSerialConfig(pic);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->id, 7);
  EXPECT_EQ(config->baud, 1);
  EXPECT_EQ(config->parity, 2);
  EXPECT_EQ(script.sent, QList<QByteArray>{QByteArray::fromHex("F16F00040306")});
  EXPECT_FALSE(pic.isOpen());
  EXPECT_TRUE(op.messages().isEmpty());
}

TEST_F(ConfigFixture, BadReadReplyShowsNothing) {
  // Ten bytes end in zeros where the CRC belongs, so parsing fails. The single send shows that a
  // bad read reply is not retried.
  script.answer = [](const QByteArray&, int) { return QByteArray::fromHex("F16F0004070102000000"); };
  EXPECT_FALSE(readSerialConfig(pic));
  EXPECT_TRUE(op.messages().isEmpty());
  EXPECT_EQ(script.sent.size(), 1);
}

// The outcome follows the reply's length: six bytes is Saved and eight is Failed. With no reply,
// the exchange's own failure text comes before the save message.
TEST_F(ConfigFixture, SaveOutcomes) {
  struct Case {
    const char* name;
    QByteArray reply;
    SaveOutcome outcome;
    QStringList messages;
  } cases[] = {
      {"six bytes", QByteArray(6, 's'), SaveOutcome::Saved, {QStringLiteral("保存成功")}},
      {"eight bytes", QByteArray(8, 's'), SaveOutcome::Failed, {QStringLiteral("保存失败")}},
      {"no reply", QByteArray(), SaveOutcome::Failed,
       {QStringLiteral("下载不成功，重新再试"), QStringLiteral("保存失败")}},
  };
  for (const Case& c : cases) {
    // Each case gets its own operator, script and form, so messages and sent frames never carry
    // over between cases. Settings and clock come from the fixture.
    ScriptedOperator caseOp;
    LinkScript caseScript;
    TpicForm casePic(settings, caseOp, clock);
    casePic.setLinkFactory(caseScript.factory());
    caseScript.answer = [&c](const QByteArray&, int) { return c.reply; };
    // "abc" reads as id 1, so the first frame carries 1, 4 and 2 whatever the outcome.
    EXPECT_EQ(writeSerialConfig(casePic, "abc", 4, 2), c.outcome) << c.name;
    QStringList shown;
    for (const auto& m : caseOp.messages()) shown.append(m.text);
    EXPECT_EQ(shown, c.messages) << c.name;
    EXPECT_EQ(caseOp.messages().last().caption, QStringLiteral("保存提示")) << c.name;
    EXPECT_EQ(caseScript.sent.first(), QByteArray::fromHex("F1DE0004 01040200 0013")) << c.name;
    // The link is closed after every outcome.
    EXPECT_FALSE(casePic.isOpen());
  }
}

// When opening fails, the save returns NotOpened and shows only the open failure text, with no
// save message.
TEST_F(ConfigFixture, SaveOnALinkThatDoesNotOpen) {
  script.openFailure = QStringLiteral("无法连接到 192.168.1.7");
  EXPECT_EQ(writeSerialConfig(pic, "1", 0, 0), SaveOutcome::NotOpened);
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_EQ(op.messages()[0].text, QStringLiteral("无法连接到 192.168.1.7"));
}

// Id 300 is sent as its low byte 2C (44) and parity as given. Only the first eight bytes are
// compared, leaving the CRC out.
TEST_F(ConfigFixture, SaveSendsIdModulo256) {
  script.answer = [](const QByteArray&, int) { return QByteArray(6, 's'); };
  writeSerialConfig(pic, "300", 0, 4);
  ASSERT_EQ(script.sent.size(), 1);
  EXPECT_EQ(script.sent[0].left(8), QByteArray::fromHex("F1DE0004 2C000400"));
}

}  // namespace
