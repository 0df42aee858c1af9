// The design check on a project holding one case of every kind of finding,
// and on a clean one.
#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <tuple>

#include "app/check_target.h"
#include "app/design_check.h"
#include "app/editor.h"
#include "base/gbk.h"
#include "support/cli_process.h"
#include "support/project_folder.h"
#include "support/scripted_operator.h"

namespace {

const QString kFolder = QStringLiteral(LEDSIGN_TEST_DATA "/check/");

class DesignCheck : public ::testing::Test {
 protected:
  // Loads the named project through a real Editor and checks the project it would download, so
  // findings reflect the pages and materials as loaded from disk.
  std::vector<Finding> check(const char* project) {
    editor.startUp(kFolder);
    editor.projectPath = kFolder + "prg/" + project;
    editor.load();
    return checkDesign(downloadProjectOf(editor.canvas, editor.pageCount));
  }
  // Finding::material holds GBK bytes, so the UTF-8 name is encoded before comparing; returns the
  // first finding of that kind and material, or nullptr.
  static const Finding* find(const std::vector<Finding>& findings, FindingKind kind, const char* material) {
    const QByteArray name = gbk::encode(QString::fromUtf8(material));
    for (const Finding& f : findings)
      if (f.kind == kind && f.material == name) return &f;
    return nullptr;
  }

  ScriptedOperator op;
  Editor editor{op};
};

using Key = std::tuple<int, std::string, QString>;  // page, kind, material

TEST_F(DesignCheck, FindsEveryKind) {
  const std::vector<Finding> findings = check("findings.prg");
  std::vector<Key> keys;
  // Keys are built in output order so that the sorted copy can test the set of findings and the
  // unsorted list can test their order.
  for (const Finding& f : findings) keys.emplace_back(f.page, findingKindName(f.kind), gbk::decode(f.material));
  // 表格1 appears twice on page 2 because it runs past both the right and the bottom edge of the
  // sign.
  std::vector<Key> expected{
      {1, "overflow", "数值变量1"},     {1, "overflow", "标签变量1"},
      {1, "overflow", "字符变量1"},     {1, "text-cut", "字符1"},
      {1, "text-cut", "字符2"},         {2, "outside-sign", "表格1"},
      {2, "outside-sign", "表格1"},     {2, "missing-picture", "图片1"},
      {2, "shared-register", "数值变量2"}, {3, "empty-page", ""}};
  std::vector<Key> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  // Sorting both sides compares the findings as a multiset, ignoring the order within a page.
  EXPECT_EQ(sorted, expected);
  // Only the page has to be non-decreasing; findings on the same page may come in any order.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(),
                             [](const Key& a, const Key& b) { return std::get<0>(a) < std::get<0>(b); }));
}

TEST_F(DesignCheck, SaysWhatAndByHowMuch) {
  const std::vector<Finding> findings = check("findings.prg");
  struct Expected {
    FindingKind kind;
    const char* material;
    const char* what;
    std::optional<int> dots;
  };
  // Findings whose text is fixed and which carry no dot count.
  const Expected exact[] = {
      {FindingKind::MissingPicture, "图片1", "图片文件“none.bmp”不存在", std::nullopt},
      {FindingKind::SharedRegister, "数值变量2", "与 标签变量2 共用 D301", std::nullopt},
      {FindingKind::EmptyPage, "", "显示页 3 没有素材", std::nullopt},
  };
  for (const Expected& e : exact) {
    const Finding* f = find(findings, e.kind, e.material);
    ASSERT_NE(f, nullptr) << e.material;
    EXPECT_EQ(f->what, QString::fromUtf8(e.what));
    EXPECT_EQ(f->dots, e.dots);
  }
  std::vector<std::pair<QString, std::optional<int>>> outside;
  for (const Finding& f : findings)
    if (f.kind == FindingKind::OutsideSign) outside.emplace_back(f.what, f.dots);
  const std::vector<std::pair<QString, std::optional<int>>> expectedOutside{
      {QStringLiteral("素材框超出显示屏右边 12 点"), 12}, {QStringLiteral("素材框超出显示屏下边 2 点"), 2}};
  // The right-edge finding must come before the bottom-edge one, each with the overshoot in dots
  // both in the text and in dots.
  EXPECT_EQ(outside, expectedOutside);

  // Drawn worst cases: the text that needs the most room, and a count of dots
  // that depends on the face but is well above zero for these boxes.
  const struct {
    FindingKind kind;
    const char* material;
    const char* text;
    int atLeast;
  } drawn[] = {
      {FindingKind::Overflow, "数值变量1", "最宽的数值“-32768”超出素材框右边", 20},
      {FindingKind::Overflow, "标签变量1", "最长的标签“电机过热报警”超出素材框右边", 40},
      {FindingKind::Overflow, "字符变量1", "10 字节最宽的字符", 20},
      {FindingKind::TextCut, "字符1", "文字“欢迎光临”超出素材框右边", 20},
      {FindingKind::TextCut, "字符2", "文字“田”超出素材框下边", 4},
  };
  for (const auto& d : drawn) {
    const Finding* f = find(findings, d.kind, d.material);
    ASSERT_NE(f, nullptr) << d.material;
    // Only the start of the text is fixed; the end has to repeat the measured count, e.g. a dots
    // value of 25 must give text ending in " 25 点".
    EXPECT_TRUE(f->what.startsWith(QString::fromUtf8(d.text))) << f->what.toStdString();
    ASSERT_TRUE(f->dots.has_value());
    EXPECT_GE(*f->dots, d.atLeast) << d.material;
    EXPECT_TRUE(f->what.endsWith(QStringLiteral(" %1 点").arg(*f->dots))) << f->what.toStdString();
  }
}

TEST_F(DesignCheck, OnlySharedRegistersMayShowRightly) {
  for (const Finding& f : check("findings.prg"))
    EXPECT_EQ(f.showsWrongly(), f.kind != FindingKind::SharedRegister) << f.what.toStdString();
}

TEST_F(DesignCheck, CleanProjectHasNoFindings) {
  const std::vector<Finding> findings = check("clean.prg");
  // Reports every unexpected finding by its text rather than just a count.
  for (const Finding& f : findings) ADD_FAILURE() << f.what.toStdString();
  EXPECT_EQ(editor.pageCount, 2);
}

TEST_F(DesignCheck, GoingToAFindingSelectsItsMaterialOnItsPage) {
  const std::vector<Finding> findings = check("findings.prg");
  const Finding* picture = find(findings, FindingKind::MissingPicture, "图片1");
  ASSERT_NE(picture, nullptr);
  // The editor starts on page 1, so landing on page 2 proves that going to a finding switches page
  // as well as selecting.
  ASSERT_EQ(editor.canvas.currentPage, 1);
  EXPECT_TRUE(goToFinding(editor, *picture));
  ASSERT_NE(editor.canvas.selected(), nullptr);
  EXPECT_EQ(editor.canvas.selected()->name, picture->material);
  EXPECT_EQ(editor.canvas.currentPage, 2);

  const Finding* empty = find(findings, FindingKind::EmptyPage, "");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(goToFinding(editor, *empty));
  // An empty-page finding has no material, so it goes to the page and leaves nothing selected.
  EXPECT_EQ(editor.canvas.selected(), nullptr);
  EXPECT_EQ(editor.canvas.currentPage, 3);

  Finding gone = *picture;
  gone.material = "none";
  // A finding whose material no longer exists on its page cannot be gone to and returns false.
  EXPECT_FALSE(goToFinding(editor, gone));
}

TEST(LitExtent, CountsLitDotsOnly) {
  QImage image(10, 6, QImage::Format_RGB32);
  image.fill(Qt::black);
  EXPECT_EQ(litExtent(image), QSize(0, 0));
  image.setPixel(6, 2, qRgb(255, 0, 0));
  image.setPixel(1, 4, qRgb(0, 255, 0));
  // The extent runs from the origin to the farthest lit dot inclusive: the largest lit x is 6 and
  // the largest lit y is 4, giving 7 by 5; an all-black image gives 0 by 0.
  EXPECT_EQ(litExtent(image), QSize(7, 5));
}

TEST(CheckCli, PrintsFindingsAndFailsOnWhatShowsWrongly) {
  const CliResult findings = runCli({"check", kFolder + "prg/findings.prg"});
  // Exit code 1 because the project holds findings that show wrongly.
  EXPECT_EQ(findings.exitCode, 1);
  const QList<QByteArray> lines = findings.out.split('\n');
  ASSERT_EQ(lines.size(), 13);  // "[", ten findings, "]", and the empty rest
  EXPECT_EQ(lines.first(), "[");
  EXPECT_EQ(lines[11], "]");
  // Each finding is printed as one JSON object per line, every line but the last ending with a
  // comma.
  EXPECT_TRUE(lines.contains(QString::fromUtf8(
      "{\"kind\":\"missing-picture\",\"severity\":\"error\",\"material\":\"图片1\",\"page\":2,"
      "\"what\":\"图片文件“none.bmp”不存在\",\"dots\":null},").toUtf8()));
  // An empty-page finding has a null material and is the last entry, so its line has no trailing
  // comma.
  EXPECT_TRUE(lines.contains(QString::fromUtf8(
      "{\"kind\":\"empty-page\",\"severity\":\"error\",\"material\":null,\"page\":3,"
      "\"what\":\"显示页 3 没有素材\",\"dots\":null}").toUtf8()));

  const CliResult clean = runCli({"check", kFolder + "prg/clean.prg"});
  EXPECT_EQ(clean.exitCode, 0);
  EXPECT_EQ(clean.out, "[]\n");

  // Two variables reading one register may be meant: a warning, not a failure.
  ProjectFolder folder;
  ProjectFolder::writeLines(folder.prg("shared.prg"),
                            {"1,128,64,0,1", "1", "数值变量1", "0", "0", "64", "16", "1", "7001100640000",
                             "1", "数值变量2", "0", "16", "64", "16", "1", "7001100640000"});
  const CliResult shared = runCli({"check", folder.prg("shared.prg")});
  EXPECT_EQ(shared.exitCode, 0);
  EXPECT_EQ(shared.out, QString::fromUtf8("[\n{\"kind\":\"shared-register\",\"severity\":\"warning\","
                                          "\"material\":\"数值变量2\",\"page\":1,"
                                          "\"what\":\"与 数值变量1 共用 D100\",\"dots\":null}\n]\n").toUtf8());

  // Exit code 2 without a project path, and 1 for a project that cannot be found.
  EXPECT_EQ(runCli({"check"}).exitCode, 2);
  EXPECT_EQ(runCli({"check", "/nonexistent/none.prg"}).exitCode, 1);
}

}  // namespace
