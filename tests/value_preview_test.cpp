// What the variables show for register values, worked out by hand, and the
// page drawn with them.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "app/register_csv.h"
#include "app/value_preview.h"
#include "materials/material_image.h"
#include "support/render_helpers.h"

namespace {

using Entries = std::vector<RegisterEntry>;
constexpr SoftElement D = SoftElement::D;

// A label variable's code: head, address, soft element and count, then one
// 16-character entry (text padded to 15 bytes, colour) per option, 32 in all.
QByteArray labelCode(const char* head, const char* address, const char* softAndCount,
                     std::initializer_list<std::pair<const char*, char>> options) {
  QByteArray code = QByteArray(head) + address + softAndCount;
  for (const auto& [text, colour] : options)
    code += gbk::encode(QString::fromUtf8(text)).leftJustified(15, ' ') + colour;
  return code.leftJustified(10 + 32 * 16, ' ');
}

const QByteArray kLabels = labelCode("8101", "00C8", "20",
                                     {{"停止", '1'}, {"运行", '2'}, {"故障", '3'}, {"待机", '7'},
                                      {"灯", ' '}, {"", '1'}});

struct ShownCase {
  const char* name;
  QByteArray code;
  int width;
  Entries entries;
  const char* text;    // UTF-8
  char colour;         // colour digit of the shown copy
};

class ShownValue : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownValue, IsWhatTheCardShows) {
  const ShownCase& c = GetParam();
  Tobj m = render_test::material(c.code.constData(), QStringLiteral("123"), c.width, 16);
  const auto shown = shownMaterial(m, registerValuesOf(c.entries));
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(gbk::decode(shown->content), QString::fromUtf8(c.text));
  EXPECT_EQ(shown->codeAt(2), c.colour);
  EXPECT_EQ(m.content, "123");  // the material keeps its display value
}

// Numeric codes: "7001" (red, 宋体, 16 dots: 8 dots a character), the format
// character (type + 4 x right + 8 x decimals), D100, soft element D.
QByteArray numeric(char format) { return QByteArray("7001") + format + "00640000"; }

INSTANTIATE_TEST_SUITE_P(
    Numbers, ShownValue,
    ::testing::Values(
        ShownCase{"OneWord", numeric('1'), 48, {{D, 100, 1234}}, "1234", '0'},
        ShownCase{"OneWordIsSigned", numeric('1'), 48, {{D, 100, 65535}}, "-1", '0'},
        ShownCase{"OneWordLowest", numeric('1'), 48, {{D, 100, -32768}}, "-32768", '0'},
        ShownCase{"TwoDecimals", numeric('A'), 48, {{D, 100, 1234}}, "12.34", '0'},
        ShownCase{"SmallNegativeWithDecimals", numeric('A'), 48, {{D, 100, -5}}, "-0.05", '0'},
        ShownCase{"RightAlignedToSixCharacters", numeric('5'), 48, {{D, 100, 123}}, "   123", '0'},
        ShownCase{"RightAlignedWithADecimal", numeric('='), 48, {{D, 100, -5}}, "  -0.5", '0'},
        ShownCase{"RightAlignedTooLongForTheField", numeric('5'), 24, {{D, 100, -32768}}, "-32768", '0'},
        ShownCase{"DoubleWordLowWordFirst", numeric('2'), 48, {{D, 100, 0xE240}, {D, 101, 1}}, "123456", '0'},
        ShownCase{"DoubleWordNegative", numeric('J'), 48, {{D, 100, 0x7960}, {D, 101, 0xFFFE}}, "-100.000", '0'},
        ShownCase{"DoubleWordLowest", numeric('2'), 48, {{D, 101, 0x8000}}, "-2147483648", '0'},
        ShownCase{"FloatOneDecimal", numeric('8'), 48, {{D, 101, 0x4060}}, "3.5", '0'},
        ShownCase{"FloatNegative", numeric('@'), 48, {{D, 101, 0xC010}}, "-2.25", '0'},
        ShownCase{"FloatRoundsToItsPlaces", numeric('0'), 48, {{D, 101, 0x4070}}, "4", '0'},
        ShownCase{"FloatNegativeZeroHasNoSign", numeric('8'), 48, {{D, 101, 0x8000}}, "0.0", '0'},
        ShownCase{"RegistersNotInTheTableReadZero", numeric('A'), 48, {}, "0.00", '0'},
        ShownCase{"FormatWithoutANumberType", numeric('3'), 48, {{D, 100, 7}}, "", '0'},
        ShownCase{"UnknownSoftElementReadsNothing", "700110064" "0100", 48, {{D, 100, 7}}, "0", '0'}),
    [](const auto& info) { return std::string(info.param.name); });

// Character codes: "6101" (green), D16, the byte count.
INSTANTIATE_TEST_SUITE_P(
    Characters, ShownValue,
    ::testing::Values(
        ShownCase{"LowByteFirst", "61010010000A", 48, {{D, 16, 0x4241}, {D, 17, 0x0043}}, "ABC", '1'},
        ShownCase{"DoubleByteCharacter", "610100100004", 48, {{D, 16, 0xD0D6}, {D, 17, 0x0041}}, "中A", '1'},
        ShownCase{"OddByteCountStopsInsideARegister", "610100100003", 48,
                  {{D, 16, 0x4241}, {D, 17, 0x4443}}, "ABC", '1'},
        ShownCase{"ZeroByteEndsTheText", "610100100006", 48,
                  {{D, 16, 0x0041}, {D, 17, 0x4342}}, "A", '1'},
        ShownCase{"NoRegistersShowNothing", "61010010000A", 48, {}, "", '1'},
        ShownCase{"NoBytes", "610100100000", 48, {{D, 16, 0x4241}}, "", '1'}),
    [](const auto& info) { return std::string(info.param.name); });

// Label codes: own colour green, D200 with 32 options, or Y5.
INSTANTIATE_TEST_SUITE_P(
    Labels, ShownValue,
    ::testing::Values(
        ShownCase{"FirstOptionRed", kLabels, 48, {}, "停止", '0'},
        ShownCase{"OptionGreen", kLabels, 48, {{D, 200, 1}}, "运行", '1'},
        ShownCase{"FlashingYellowDrawnYellow", kLabels, 48, {{D, 200, 3}}, "待机", '2'},
        ShownCase{"OptionWithoutColourKeepsItsOwn", kLabels, 48, {{D, 200, 4}}, "灯", '1'},
        ShownCase{"OptionWithoutText", kLabels, 48, {{D, 200, 5}}, "", '1'},
        ShownCase{"ValueBeyondTheOptions", kLabels, 48, {{D, 200, 32}}, "", '1'},
        ShownCase{"NegativeValueHasNoOption", kLabels, 48, {{D, 200, -1}}, "", '1'},
        ShownCase{"CoilOn", labelCode("8101", "0005", "00", {{"关", '1'}, {"开", '2'}}), 48,
                  {{SoftElement::Y, 5, 1}, {SoftElement::X, 5, 0}}, "开", '1'},
        ShownCase{"OtherCoilDoesNotCount", labelCode("8101", "0005", "00", {{"关", '1'}, {"开", '2'}}), 48,
                  {{SoftElement::X, 5, 1}}, "关", '0'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShownBorder, TakesColourFromTheLowByteAndHidesOnModeTwo) {
  Tobj border = render_test::material("9000000650000", QString(), 40, 20);
  auto shown = [&](int word) { return shownMaterial(border, registerValuesOf({{D, 101, word}})); };
  ASSERT_TRUE(shown(0x0002).has_value());
  EXPECT_EQ(shown(0x0002)->codeAt(2), '1');  // green
  EXPECT_EQ(shown(0x0106)->codeAt(2), '1');  // flashing green, drawn steady
  EXPECT_EQ(shown(0x0009)->codeAt(2), '0');  // no colour: its own
  EXPECT_FALSE(shown(0x0202).has_value());
}

TEST(NumberTexts, WidestValuesOfEachType) {
  auto widest = [](char format) {
    Tobj m;
    m.code = numeric(format);
    return widestNumbers(m);
  };
  EXPECT_EQ(widest('1'), (std::vector<QByteArray>{"-32768", "32767"}));
  EXPECT_EQ(widest('A'), (std::vector<QByteArray>{"-327.68", "327.67"}));
  EXPECT_EQ(widest('2'), (std::vector<QByteArray>{"-2147483648", "2147483647"}));
  EXPECT_EQ(widest('0'), std::vector<QByteArray>{"-9999999"});
  EXPECT_EQ(widest('H'), std::vector<QByteArray>{"-9999.999"});  // float, 3 places
  EXPECT_TRUE(widest('3').empty());
}

// A 64 x 32 sign: a right-aligned number, a label and a border on page 1, a
// text on page 2.
class PreviewPage : public ::testing::Test {
 protected:
  void SetUp() override {
    add("数值变量1", 1, 0, 0, 48, 16, numeric('5'), "123");
    add("标签变量1", 1, 0, 16, 48, 16, kLabels, "停止");
    add("动态边框1", 1, 48, 0, 16, 32, "9000000650000", "16;32");
    add("字符1", 2, 0, 0, 48, 16, "11010000", "ABC");
    project.signWidth = 64;
    project.signHeight = 32;
    project.colourType = 1;
    project.pageCount = 2;
    for (const Tobj& m : materials) project.materials.push_back(&m);
  }
  void add(const char* name, int page, int x, int y, int w, int h, const QByteArray& code,
           const char* content) {
    Tobj m;
    m.name = gbk::encode(QString::fromUtf8(name));
    m.page = page;
    m.x = x, m.y = y, m.width = w, m.height = h;
    m.code = code;
    m.content = gbk::encode(QString::fromUtf8(content));
    materials.push_back(m);
  }
  // The dot characters of a rectangle of the zoom-1 page.
  static std::string dotsIn(const QImage& page, QRect r) {
    std::string dots;
    for (const std::string& row : render_test::dotRows(page.copy(r))) dots += row;
    return dots;
  }

  std::vector<Tobj> materials;
  DownloadProject project;
};

TEST_F(PreviewPage, DrawsTheValuesWhereTheCardShowsThem) {
  const QImage page = previewPage(project, 1, 1, registerValuesOf({{D, 100, 7}, {D, 200, 1}, {D, 101, 0x0003}}));
  ASSERT_EQ(page.size(), QSize(64, 32));
  // "7" right-aligned in six 8-dot characters: only the last one is lit.
  EXPECT_EQ(dotsIn(page, QRect(0, 0, 40, 16)).find_first_not_of('.'), std::string::npos);
  EXPECT_NE(dotsIn(page, QRect(40, 0, 8, 16)).find('R'), std::string::npos);
  // 运行 in its option's green.
  const std::string label = dotsIn(page, QRect(0, 16, 48, 16));
  EXPECT_NE(label.find('G'), std::string::npos);
  EXPECT_EQ(label.find_first_not_of(".G"), std::string::npos);
  // The border in the yellow of its register.
  EXPECT_EQ(dotsIn(page, QRect(48, 0, 16, 1)), std::string(16, 'Y'));
  // The materials keep their own look.
  EXPECT_EQ(materials[0].content, "123");
  EXPECT_EQ(materials[1].code, kLabels);
}

// On the canvas a material's image waits to be drawn until it is shown; the
// preview of such a material must draw its value, not its own content.
TEST_F(PreviewPage, DrawsTheValuesOfMaterialsWhoseImagesAreNotDrawnYet) {
  const RegisterValues values = registerValuesOf({{D, 100, 7}, {D, 200, 1}, {D, 101, 0x0003}});
  const QImage drawnAtOnce = previewPage(project, 1, 1, values);
  for (Tobj& m : materials) {
    m.box = placementBox(m.x, m.y, m.width, m.height, 1);
    askRender(m, render_test::context(1));
  }
  EXPECT_EQ(previewPage(project, 1, 1, values), drawnAtOnce);
}

TEST_F(PreviewPage, HiddenBorderAndMissingOptionLeaveTheirBoxesDark) {
  const QImage page = previewPage(project, 1, 1, registerValuesOf({{D, 200, 40}, {D, 101, 0x0201}}));
  EXPECT_EQ(dotsIn(page, QRect(0, 16, 64, 16)), std::string(64 * 16, '.'));
  EXPECT_EQ(dotsIn(page, QRect(48, 0, 16, 16)), std::string(16 * 16, '.'));
}

TEST_F(PreviewPage, DrawsOnlyItsPageAtTheZoom) {
  const QImage page = previewPage(project, 2, 3, RegisterValues{});
  ASSERT_EQ(page.size(), QSize(192, 96));
  Tobj text = materials[3];
  text.box = placementBox(0, 0, 48, 16, 3);
  renderMaterial(text, render_test::context(3));
  EXPECT_EQ(page.copy(0, 0, text.image.width(), text.image.height()), text.image);
  EXPECT_EQ(dotsIn(page, QRect(0, 48, 192, 48)), std::string(192 * 48, '.'));
}

TEST(PageRegisters, AddsTheRegistersOfThePageNotYetNamed) {
  std::vector<Tobj> materials(3);
  materials[0].code = numeric('2');           // D100, D101
  materials[1].code = "61010064000A";         // D100 .. D104
  materials[2].code = "8201000513";           // X5
  materials[2].page = 2;
  DownloadProject p;
  for (const Tobj& m : materials) p.materials.push_back(&m);
  const Entries entries = withPageRegisters({{D, 101, 9}}, p, 1);
  const Entries expected{{D, 101, 9}, {D, 100, 0}, {D, 102, 0}, {D, 103, 0}, {D, 104, 0}};
  EXPECT_EQ(entries, expected);
  EXPECT_EQ(withPageRegisters({}, p, 2), (Entries{{SoftElement::X, 5, 0}}));
}

}  // namespace
