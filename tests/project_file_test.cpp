/*
 * Tests reading and writing the project file. projectfile::readHeader clamps the header line.
 * Through a loaded editor, the tests cover how each 8-line material block's page word gives its
 * page and lock, how unreadable numbers fall back to defaults, and how material codes grow on each
 * load and save. Saving writes GBK text with CRLF line ends, only when the project is modified and
 * has a path. A failed write keeps the modified flag and reports through the operator.
 */
#include <gtest/gtest.h>

#include "app/editor.h"
#include "base/gbk.h"
#include "app/project_file.h"
#include "support/case_names.h"
#include "support/loaded_editor.h"

namespace {

struct HeaderCase {
  const char* name;
  const char* line;
  int zoom, width, height, colourType, pageCount;
};

class HeaderClamps : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderClamps, ReadAsTheEditorApplies) {
  const HeaderCase& c = GetParam();
  const ProjectHeader h = projectfile::readHeader(c.line);
  EXPECT_EQ(h.zoom, c.zoom);
  EXPECT_EQ(h.width, c.width);
  EXPECT_EQ(h.height, c.height);
  EXPECT_EQ(h.colourType, c.colourType);
  EXPECT_EQ(h.pageCount, c.pageCount);
}

// In CutTo16Bits: 65539 becomes 3 (zoom), 65536 becomes 0 (width, so the default 128), 65600
// becomes 64 (height), 65536 becomes 0 (colour) and 65538 becomes 2 (pages). The other cases show
// that a colour of 5 or -1 reads as 1, and a page count of 10 or 12 reads as 1 while 9 stays 9.
INSTANTIATE_TEST_SUITE_P(
    ProjectFile, HeaderClamps,
    ::testing::Values(HeaderCase{"InRange", "2,128,64,0,1", 2, 128, 64, 0, 1},
                      HeaderCase{"OutOfRange", "0,0,0,5,12", 1, 128, 64, 1, 1},
                      HeaderCase{"ZoomAboveFive", "9,256,32,1,9", 5, 256, 32, 1, 9},
                      HeaderCase{"OnlyTheZoom", "3", 3, 128, 64, 0, 1},
                      HeaderCase{"NotNumbers", "x,,abc,-1,10", 1, 128, 64, 1, 1},
                      // Cut to 16 bits before the checks: 65536 is 0, 65539 is 3.
                      HeaderCase{"CutTo16Bits", "65539,65536,65600,65536,65538", 3, 128, 64, 0, 2}),
    ByName());

// Eight lines in file order: page word, name, x, y, width, height, content and code.
QStringList block(const QString& pageWord, const QString& name, const QString& code,
                  const QString& content = "abc") {
  return {pageWord, name, "0", "0", "48", "16", content, code};
}

class LoadedProject : public ::testing::Test {
 protected:
  void load(const QStringList& lines) {
    loadProject(editor, folder, lines, "p.prg");
  }
  Tobj* material(const QString& name) { return editor.canvas.find(gbk::encode(name)); }

  ProjectFolder folder;
  ScriptedOperator op;
  Editor editor{op};
};

TEST_F(LoadedProject, PageWordGivesPageAndLock) {
  // 19 reads as page 3 with lock 1 (19 - 16), and 35 as page 3 with lock 2 (35 - 32); only lock 1
  // counts as locked. Words 0, 10 and x fall outside pages 1 to 3, or are not numbers, so they
  // give page 1.
  const struct { const char* word; int page; int lock; bool locked; } cases[] = {
      {"19", 3, 1, true}, {"3", 3, 0, false}, {"35", 3, 2, false},
      {"0", 1, 0, false}, {"10", 1, 0, false}, {"x", 1, 0, false}};
  QStringList lines{"1,128,64,0,3"};
  int n = 1;
  for (const auto& c : cases) lines += block(c.word, QString("字符%1").arg(n++), "1101");
  load(lines);
  n = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Tobj* m = material(QString("字符%1").arg(n++));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->page, c.page);
    EXPECT_EQ(m->lock, c.lock);
    EXPECT_EQ(m->isLocked(), c.locked);
  }
}

TEST_F(LoadedProject, TrailingIncompleteBlockIsIgnored) {
  QStringList lines{"1,128,64,0,1"};
  lines += block("1", "字符1", "1101");
  lines += block("1", "字符2", "1101");
  // Keeps only 5 of the block's 8 lines, so the loader drops this block.
  lines += block("1", "字符3", "1101").mid(0, 5);
  load(lines);
  EXPECT_EQ(editor.canvas.materials().size(), 2u);
  EXPECT_EQ(material("字符3"), nullptr);
}

TEST_F(LoadedProject, BadNumbersTakeTheirDefaults) {
  // x "a" and y "" become 0, width "w" becomes 32, and height "h" becomes 16.
  load({"1,128,64,0,1", "1", "字符1", "a", "", "w", "h", "abc", "1101"});
  Tobj* m = material("字符1");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, 0);
  EXPECT_EQ(m->y, 0);
  EXPECT_EQ(m->width, 32);
  EXPECT_EQ(m->height, 16);
}

TEST_F(LoadedProject, EachLoadAppendsFourZerosAndEachPictureSaveAThree) {
  load({"1,128,64,0,1", "1", "字符1", "0", "0", "48", "16", "abc", "1101", "1", "图片1", "0",
        "0", "50", "50", "", "3000"});
  // Loading appends "0000": "1101" becomes "11010000", and "3000" becomes "30000000".
  EXPECT_EQ(material("字符1")->code, QByteArray("11010000"));
  EXPECT_EQ(material("图片1")->code, QByteArray("30000000"));
  editor.markModified();
  ASSERT_TRUE(editor.save());
  editor.load();
  // The save appends "3" only to the picture ("300000003"). Reloading then adds "0000" to both
  // materials.
  EXPECT_EQ(material("字符1")->code, QByteArray("110100000000"));
  EXPECT_EQ(material("图片1")->code, QByteArray("3000000030000"));
}

TEST_F(LoadedProject, SavedFileIsGbkWithCrLfByteForByte) {
  load({"2,128,64,0,1", "1", "字符1", "0", "0", "48", "16", "欢迎光临", "1101"});
  // Remove the "0000" the load added, so the expectation reads as the file would.
  Tobj* m = material("字符1");
  m->code = "1101";
  editor.markModified();
  ASSERT_TRUE(editor.save());
  // Each line ends in CRLF, the last one included, and text fields are GBK bytes.
  const QByteArray expected = "2,128,64,0,1\r\n1\r\n" + gbk::encode("字符1") + "\r\n0\r\n0\r\n48\r\n16\r\n" +
                              gbk::encode("欢迎光临") + "\r\n1101\r\n";
  EXPECT_EQ(ProjectFolder::read(folder.prg("p.prg")), expected);
}

TEST_F(LoadedProject, LockValueTwoIsWrittenBackAsRead) {
  load({"1,128,64,0,3", "35", "字符1", "0", "0", "48", "16", "a", "1101"});
  editor.markModified();
  ASSERT_TRUE(editor.save());
  auto lines = ProjectFolder::read(folder.prg("p.prg")).split('\n');
  // Splitting on '\n' leaves each line's '\r'; lines[1] is the page word, written back as 35.
  EXPECT_EQ(lines[1], QByteArray("35\r"));
}

TEST_F(LoadedProject, ProjectWithoutMaterialsKeepsItsHeader) {
  load({"3,256,32,1,2"});
  EXPECT_EQ(editor.canvas.zoom, 3);
  EXPECT_EQ(editor.canvas.signWidth, 256);
  EXPECT_EQ(editor.canvas.signHeight, 32);
  EXPECT_EQ(editor.canvas.colourType, 1);
  EXPECT_EQ(editor.pageCount, 2);
  editor.markModified();
  ASSERT_TRUE(editor.save());
  // With no materials, the saved file is the header line alone.
  EXPECT_EQ(ProjectFolder::read(folder.prg("p.prg")), QByteArray("3,256,32,1,2\r\n"));
}

TEST_F(LoadedProject, PositionsAreWrittenInSignPixelsAtAnyZoom) {
  load({"3,128,64,0,1", "1", "字符1", "5", "7", "48", "16", "a", "1101"});
  Tobj* m = material("字符1");
  // At zoom 3, 5 and 7 become 15 and 21, and 48x16 becomes 48*3+1 by 16*3+1, that is 145x49.
  EXPECT_EQ(m->box, QRect(15, 21, 145, 49));
  editor.markModified();
  ASSERT_TRUE(editor.save());
  const auto lines = ProjectFolder::read(folder.prg("p.prg")).split('\n');
  // The file keeps sign pixels 5, 7, 48 and 16, not the zoomed box.
  EXPECT_EQ(lines[3], QByteArray("5\r"));
  EXPECT_EQ(lines[4], QByteArray("7\r"));
  EXPECT_EQ(lines[5], QByteArray("48\r"));
  EXPECT_EQ(lines[6], QByteArray("16\r"));
}

TEST_F(LoadedProject, SaveWithoutChangesOrPathWritesNothing) {
  load({"1,128,64,0,1"});
  QFile::remove(folder.prg("p.prg"));
  // Without modification, save reports success and writes nothing, so the removed file stays
  // absent.
  EXPECT_TRUE(editor.save());
  EXPECT_FALSE(QFile::exists(folder.prg("p.prg")));
  editor.markModified();
  editor.projectPath.clear();
  // With an empty projectPath, save also succeeds without writing.
  EXPECT_TRUE(editor.save());
  EXPECT_FALSE(QFile::exists(folder.prg("p.prg")));
}

TEST_F(LoadedProject, FailedWriteShowsTheErrorAndKeepsTheModifiedFlag) {
  load({"1,128,64,0,1", "1", "字符1", "0", "0", "48", "16", "a", "1101"});
  editor.markModified();
  // A missing project folder: the file cannot be created.
  QDir(folder.prg()).removeRecursively();
  EXPECT_FALSE(editor.save());
  EXPECT_TRUE(editor.modified());
  // Exactly one message, with the error caption and the file's name.
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_EQ(op.messages()[0].caption, QString("出错提示"));
  EXPECT_TRUE(op.messages()[0].text.contains("p.prg"));
  // The steps after the failed write do not run: sys.ini is not rewritten.
  EXPECT_FALSE(QFile::exists(folder.ini()));
}

}  // namespace
