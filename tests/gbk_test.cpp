#include <gtest/gtest.h>

#include "base/gbk.h"

TEST(Gbk, RoundTripsChineseAndAscii) {
  const QString text = QStringLiteral("字符变量12 ABC");
  const QByteArray bytes = gbk::encode(text);
  // Four double-byte characters, then ASCII.
  EXPECT_EQ(bytes, QByteArray("\xD7\xD6\xB7\xFB\xB1\xE4\xC1\xBF" "12 ABC"));
  EXPECT_EQ(gbk::decode(bytes), text);
}

TEST(Gbk, CutDoubleByteCharacterDecodesToReplacement) {
  const QByteArray cut = gbk::encode(QStringLiteral("变量")).left(3);
  EXPECT_EQ(gbk::decode(cut), QStringLiteral("变\uFFFD"));
}

TEST(Gbk, UnencodableCharacterBecomesQuestionMark) {
  EXPECT_EQ(gbk::encode(QStringLiteral("a\U0001F600b")), QByteArray("a?b"));
}
