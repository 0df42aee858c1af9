/*
 * Builds a project file's lines from a ProjectRecipe. It writes a header line of zoom, width,
 * height, colour type and page count, then eight lines per material: page word, GBK name, x, y,
 * width, height, content and code. A single mt19937 seeded from the recipe makes every choice, so
 * equal recipes give equal lines. With everyKind false each material is a text.
 */
#include "support/generated_project.h"

#include <QString>

#include <array>
#include <map>
#include <random>

#include "base/gbk.h"

namespace {

const std::array<const char*, 8> kTexts = {"欢迎光临", "温度%1℃", "Line %1", "产量 %1 件", "A&B %1",
                                           "出口→", "压力%1kPa", "安全生产 %1 天"};

QByteArray hex(int value, int digits) {
  return QByteArray::number(value, 16).toUpper().rightJustified(digits, '0');
}

}  // namespace

QList<QByteArray> generateProject(const ProjectRecipe& r) {
  std::mt19937 random(r.seed);
  // Gives 0 to n-1, and 0 when n is zero or less. A recipe 8 or fewer pixels wide therefore places
  // every material at x 0.
  auto below = [&](int n) { return n > 0 ? int(random() % unsigned(n)) : 0; };
  std::map<QString, int> numbers;  // per name prefix, so that every name is unique
  int variables = 0;

  QList<QByteArray> lines;
  lines << QByteArray::number(r.zoom) + ',' + QByteArray::number(r.width) + ',' +
               QByteArray::number(r.height) + ',' + QByteArray::number(r.colourType) + ',' +
               QByteArray::number(r.pages);
  auto block = [&](int page, const QString& prefix, int w, int h, const QByteArray& content,
                   const QByteArray& code) {
    // Counts per prefix from 1, so the first text is 字符1, the next 字符2, and the first table 表格1.
    const int number = ++numbers[prefix];
    // About one block in twenty gets 16 added to its page word; on page 3 that gives 19.
    lines << QByteArray::number(page + (below(20) == 0 ? 16 : 0))
          << gbk::encode(prefix + QString::number(number)) << QByteArray::number(below(r.width - 8))
          << QByteArray::number(below(r.height - 8)) << QByteArray::number(w) << QByteArray::number(h)
          << content << code;
    return number;
  };
  // Three single digits: the first 0 to 2, the second 0 to 4, the third below sizes.
  auto colourFontSize = [&](int sizes) {
    return QByteArray::number(below(3)) + QByteArray::number(below(5)) + QByteArray::number(below(sizes));
  };
  auto text = [&]() {
    const QString pattern = QString::fromUtf8(kTexts[size_t(below(8))]);
    const int number = below(1000);
    return gbk::encode(pattern.contains("%1") ? pattern.arg(number) : pattern);
  };

  for (int page = 1; page <= r.pages; ++page) {
    for (int i = 0; i < r.perPage; ++i) {
      // Bands of the roll: 0 to 54 text, 55 to 64 table, 65 to 69 picture, 70 to 77 time, 78 to 93
      // variable, and the rest a dynamic border. A roll of 67 with no pictures falls through to a
      // time field. A roll of 80 once the variable cap is reached becomes a dynamic border.
      const int roll = r.everyKind ? below(100) : 0;
      // The cap counts all three variable kinds together, over every page.
      const bool roomForVariable = variables < 90;
      if (roll < 55) {
        block(page, "字符", 48 + below(64), 16 + below(17), text(), "1" + colourFontSize(4));
      } else if (roll < 65) {
        // Empty one time in three; otherwise two pairs such as "7,12;5,9".
        const QByteArray content = below(3) == 0 ? QByteArray()
                                                 : QByteArray::number(4 + below(20)) + ',' +
                                                       QByteArray::number(4 + below(20)) + ';' +
                                                       QByteArray::number(4 + below(10)) + ',' +
                                                       QByteArray::number(4 + below(10));
        block(page, "表格", 20 + below(60), 10 + below(30), content, "2" + colourFontSize(1));
      } else if (roll < 70 && !r.pictures.isEmpty()) {
        block(page, "图片", 8 + below(40), 8 + below(40),
              gbk::encode(r.pictures[below(int(r.pictures.size()))]), "3000");
      } else if (roll < 78) {
        block(page, "时间", 64 + below(8) * 8, 16, gbk::encode(QStringLiteral("12时31分25秒")),
              "4" + colourFontSize(2) + hex(below(11), 4) + hex(below(3), 4));
      } else if (roll < 94 && roomForVariable) {
        ++variables;
        switch (below(3)) {
          case 0:
            block(page, "数值变量", 48, 16, QByteArray::number(below(1000)),
                  "7" + colourFontSize(3) + char('0' + below(2) + 4 * below(2) + 8 * below(4)) +
                      hex(below(500), 4) + "0000");
            break;
          case 1:
            block(page, "字符变量", 48, 16, "ABC", "6" + colourFontSize(3) + hex(below(500), 4) + hex(below(48), 4));
            break;
          default:
            // After the "00", 512 'L' bytes (32 times 16) end the code.
            block(page, "标签变量", 48, 16, "Lab", "8" + colourFontSize(3) + hex(below(500), 4) + "00" +
                                                       QByteArray(32 * 16, 'L'));
            break;
        }
      } else {
        block(page, "动态边框", 20 + below(60), 10 + below(30), QByteArray(),
              "9" + QByteArray::number(below(3)) + QByteArray::number(below(3)) + "0" +
                  char('0' + below(2) + 4 * below(2)) + hex(below(500), 4));
      }
    }
  }
  // The lines hold no line ends; a writer must add them.
  return lines;
}
