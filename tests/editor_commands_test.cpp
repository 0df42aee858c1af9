/*
 * Drives Editor against a temporary ProjectFolder and a ScriptedOperator that records each
 * question, message and file dialog and answers them from scripted lists. Start-up takes the
 * project and link settings from sys.ini, or picks a free testN.prg name. New, Open, Save and Save
 * As then change the project path, the title, the modified flag and sys.ini. The failed-write
 * cases check that these still agree when a file cannot be written. The housekeeping tick, port
 * scanning and the fast-download setting kept in download.ini are checked last, and every test
 * calls startUp before anything else.
 */
#include <gtest/gtest.h>

#include "app/editor.h"
#include "base/gbk.h"
#include "support/case_names.h"
#include "support/project_folder.h"
#include "support/scripted_operator.h"

namespace {

class EditorTest : public ::testing::Test {
 protected:
  // startUp is given the program folder: projects live in its prg folder and sys.ini sits beside
  // that folder.
  void startUp() { editor.startUp(folder.program()); }
  // Materials are looked up by their GBK-encoded name.
  Tobj* material(const QString& name) { return editor.canvas.find(gbk::encode(name)); }

  ProjectFolder folder;
  ScriptedOperator op;
  // The editor is built on op, so every dialog it raises is answered from op's scripted lists.
  Editor editor{op};
};

// Start-up naming and sys.ini

TEST_F(EditorTest, FirstStartTakesTestPrgAndCreatesNothing) {
  startUp();
  EXPECT_EQ(editor.projectPath, folder.prg("test.prg"));
  EXPECT_FALSE(editor.modified());
  EXPECT_EQ(editor.link.comm, QString("COM1"));
  EXPECT_EQ(editor.link.address, QString("192.168.1.7"));
  EXPECT_EQ(editor.link.type, 0);
  editor.load();
  EXPECT_EQ(editor.title, QString("KVO-LED-R2017-FX   [ test.prg ]"));
  // Choosing test.prg writes nothing: the file still does not exist after load.
  EXPECT_FALSE(QFile::exists(folder.prg("test.prg")));
  // A first start has a sign to draw on: the header's defaults.
  EXPECT_EQ(editor.canvas.signWidth, 128);
  EXPECT_EQ(editor.canvas.signHeight, 64);
  EXPECT_EQ(editor.canvas.colourType, 0);
  EXPECT_EQ(editor.pageCount, 1);
  ASSERT_NE(editor.tree.pageNode(1), nullptr);
  EXPECT_EQ(editor.tree.pageNode(2), nullptr);
}

TEST_F(EditorTest, FirstFreeTestNameWins) {
  // test.prg and test1.prg are taken and test2.prg is free. test2.prg therefore wins even though
  // test3.prg exists.
  ProjectFolder::write(folder.prg("test.prg"), "1,128,64,0,1\r\n");
  ProjectFolder::write(folder.prg("test1.prg"), "1,128,64,0,1\r\n");
  ProjectFolder::write(folder.prg("test3.prg"), "1,128,64,0,1\r\n");
  startUp();
  EXPECT_EQ(editor.projectPath, folder.prg("test2.prg"));
}

TEST_F(EditorTest, SysIniWithTwoLinesGivesTheProjectOnly) {
  ProjectFolder::write(folder.prg("plan.prg"), "1,128,64,0,1\r\n");
  ProjectFolder::writeLines(folder.ini(), {"/elsewhere/plan.prg", "COM4"});
  startUp();
  // Only the file name counts: the project folder's plan.prg is taken.
  EXPECT_EQ(editor.projectPath, folder.prg("plan.prg"));
  // With only two lines, the link keeps its default type.
  EXPECT_EQ(editor.link.comm, QString("COM1"));
  EXPECT_EQ(editor.link.type, 0);
}

TEST_F(EditorTest, SysIniWithFourLinesGivesTheLinkSettings) {
  ProjectFolder::write(folder.prg("plan.prg"), "1,128,64,0,1\r\n");
  ProjectFolder::writeLines(folder.ini(), {folder.prg("plan.prg"), "ttyUSB0", "10.0.0.5", "2"});
  startUp();
  EXPECT_EQ(editor.projectPath, folder.prg("plan.prg"));
  EXPECT_EQ(editor.link.comm, QString("ttyUSB0"));
  EXPECT_EQ(editor.link.address, QString("10.0.0.5"));
  EXPECT_EQ(editor.link.type, 2);
}

TEST_F(EditorTest, NonNumericLinkTypeIsTcpAndAMissingProjectGetsATestName) {
  // "udp" is not a number, so the type falls back to 0. gone.prg does not exist, so the first free
  // test name is used.
  ProjectFolder::writeLines(folder.ini(), {"gone.prg", "COM2", "1.2.3.4", "udp"});
  startUp();
  EXPECT_EQ(editor.projectPath, folder.prg("test.prg"));
  EXPECT_EQ(editor.link.comm, QString("COM2"));
  EXPECT_EQ(editor.link.type, 0);
}

TEST_F(EditorTest, ExitWritesFourLinesAndNoProjectWhenUnchanged) {
  startUp();
  editor.load();
  ASSERT_TRUE(editor.exitSequence());
  // On exit sys.ini holds four CR LF lines: the GBK project path, the port, the address and the
  // link type.
  EXPECT_EQ(ProjectFolder::read(folder.ini()),
            gbk::encode(folder.prg("test.prg")) + "\r\nCOM1\r\n192.168.1.7\r\n0\r\n");
  // The project is unchanged, so exit writes no project file.
  EXPECT_FALSE(QFile::exists(folder.prg("test.prg")));
}

TEST_F(EditorTest, SaveWritesTwoSettingsLines) {
  startUp();
  editor.load();
  editor.markModified();
  ASSERT_TRUE(editor.save());
  EXPECT_FALSE(editor.modified());
  // A save writes only the project path and the port.
  EXPECT_EQ(ProjectFolder::read(folder.ini()), gbk::encode(folder.prg("test.prg")) + "\r\nCOM1\r\n");
}

TEST_F(EditorTest, ExitAfterAFailedSaveAsksBeforeClosing) {
  startUp();
  editor.load();
  editor.markModified();
  // Removing the prg folder makes the save fail. A Cancel answer then keeps the editor open, while
  // Ok lets it close.
  QDir(folder.prg()).removeRecursively();
  op.answers = {Answer::Cancel};
  EXPECT_FALSE(editor.exitSequence());
  op.answers = {Answer::Ok};
  EXPECT_TRUE(editor.exitSequence());
  // The settings file is not written after a failed save.
  EXPECT_FALSE(QFile::exists(folder.ini()));
}

// New, Open, Save As

TEST_F(EditorTest, NewRightAfterASaveCopiesTheProjectUnderTheNextName) {
  ProjectFolder::writeLines(folder.prg("test.prg"),
                            {"2,96,32,1,1", "1", "字符1", "0", "0", "48", "16", "abc", "1101"});
  startUp();
  editor.projectPath = folder.prg("test.prg");
  editor.load();
  // New on an unmodified project asks nothing. It keeps the sign and materials under the next free
  // name, test1.prg, and writes no file.
  editor.newProject();
  EXPECT_EQ(editor.projectPath, folder.prg("test1.prg"));
  EXPECT_EQ(editor.title, QString("KVO-LED-R2017-FX   [ test1.prg ]"));
  EXPECT_EQ(editor.canvas.signWidth, 96);
  ASSERT_NE(material("字符1"), nullptr);
  EXPECT_FALSE(QFile::exists(folder.prg("test1.prg")));
  EXPECT_TRUE(op.calls.isEmpty());
}

TEST_F(EditorTest, NewAsksWhenModifiedAndCancelChangesNothing) {
  startUp();
  editor.load();
  editor.markModified();
  op.answers = {Answer::Cancel};
  const QString before = editor.projectPath;
  editor.newProject();
  ASSERT_EQ(op.calls.size(), 1);
  EXPECT_EQ(op.calls[0].text, QString("当前工程已改动,保存吗?"));
  EXPECT_EQ(op.calls[0].caption, QString("新建工程"));
  EXPECT_EQ(editor.projectPath, before);
  EXPECT_TRUE(editor.modified());
}

TEST_F(EditorTest, OpenRecordsTheProjectAndLoadsIt) {
  ProjectFolder::writeLines(folder.prg("a.prg"), {"1,64,32,0,2"});
  startUp();
  editor.load();
  // op.files is what the file dialog returns. calls[0] is that dialog together with its filter.
  op.files = {folder.prg("a.prg")};
  editor.openProject();
  EXPECT_EQ(op.calls[0].kind, QString("open"));
  EXPECT_EQ(op.calls[0].text, QString("Prj|*.Prg"));
  EXPECT_EQ(editor.projectPath, folder.prg("a.prg"));
  EXPECT_EQ(editor.pageCount, 2);
  // Opening rewrites sys.ini with the new path and the port.
  EXPECT_EQ(ProjectFolder::read(folder.ini()), gbk::encode(folder.prg("a.prg")) + "\r\nCOM1\r\n");
}

TEST_F(EditorTest, OpenOfAVanishedFileDoesNothing) {
  startUp();
  editor.load();
  op.files = {folder.prg("vanished.prg")};
  // A chosen file that no longer exists leaves the path as it was and writes no sys.ini.
  editor.openProject();
  EXPECT_EQ(editor.projectPath, folder.prg("test.prg"));
  EXPECT_FALSE(QFile::exists(folder.ini()));
}

struct SaveAsCase {
  const char* name;
  const char* chosen;                // relative to the temporary folder
  std::vector<const char*> existing; // files already in prg/
  const char* expected;              // file written in prg/
};

class SaveAsRedirect : public EditorTest, public ::testing::WithParamInterface<SaveAsCase> {};

// Save As always writes into prg/ and keeps the chosen name, adding ".prg" only when there is no
// extension. Each taken name gets the next digit appended to the name last tried: plan, plan1,
// plan12, plan123. Yes is scripted for any overwrite question.
TEST_P(SaveAsRedirect, WritesInsideTheProjectFolder) {
  const SaveAsCase& c = GetParam();
  for (const char* name : c.existing) ProjectFolder::write(folder.prg(name), "1,128,64,0,1\r\n");
  // "other" is a folder outside prg/ that the first four cases choose from.
  QDir(folder.program()).mkpath("other");
  startUp();
  editor.load();
  op.files = {folder.program() + c.chosen};
  op.answers = {Answer::Yes};
  editor.saveAs();
  EXPECT_EQ(editor.projectPath, folder.prg(c.expected));
  EXPECT_TRUE(QFile::exists(folder.prg(c.expected)));
  EXPECT_FALSE(editor.modified());
  EXPECT_EQ(editor.title, QString("KVO-LED-Z2016   [ %1 ]").arg(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Editor, SaveAsRedirect,
    ::testing::Values(SaveAsCase{"FromAnotherFolder", "other/plan.prg", {}, "plan.prg"},
                      SaveAsCase{"NameTaken", "other/plan.prg", {"plan.prg"}, "plan1.prg"},
                      SaveAsCase{"TwoNamesTaken", "other/plan.prg", {"plan.prg", "plan1.prg"}, "plan12.prg"},
                      SaveAsCase{"ThreeNamesTaken", "other/plan.prg",
                                 {"plan.prg", "plan1.prg", "plan12.prg"}, "plan123.prg"},
                      SaveAsCase{"WithoutExtension", "prg/plan", {}, "plan.prg"},
                      SaveAsCase{"UpperCaseExtension", "prg/Plan.PRG", {}, "Plan.PRG"},
                      SaveAsCase{"OverTheSameFile", "prg/plan.prg", {"plan.prg"}, "plan.prg"}),
    ByName());

TEST_F(EditorTest, SaveAsOverExistingFileNeedsYes) {
  ProjectFolder::write(folder.prg("plan.prg"), "old\r\n");
  startUp();
  editor.load();
  // Both No and Cancel to the overwrite question leave the old file's bytes in place.
  for (Answer no : {Answer::No, Answer::Cancel}) {
    op.files = {folder.prg("plan.prg")};
    op.answers = {no};
    editor.saveAs();
    EXPECT_EQ(ProjectFolder::read(folder.prg("plan.prg")), QByteArray("old\r\n"));
  }
  // calls[0] is the first file dialog, so calls[1] is the first overwrite question.
  EXPECT_EQ(op.calls[1].text, QString("文件已存在,覆盖吗?"));
  EXPECT_EQ(op.calls[1].caption, QString("另存工程"));
}

// Failed writes: the project shown, the title and the file a save writes to
// always agree, and nothing the person did is lost.

class FailedWriteTest : public EditorTest {
 protected:
  // t.prg with one text is loaded and edited.
  void loadEdited() {
    ProjectFolder::writeLines(folder.prg("t.prg"),
                              {"1,128,64,0,1", "1", "字符1", "0", "0", "48", "16", "abc", "1101"});
    startUp();
    // startUp chose a test name, so the path is pointed at t.prg before loading.
    editor.projectPath = folder.prg("t.prg");
    editor.load();
    editor.markModified();
    titleBefore = editor.title;
  }
  // A folder where sys.ini should be: the settings file cannot be written.
  void blockSettings() { ASSERT_TRUE(QDir(folder.program()).mkdir("sys.ini")); }
  // The state a failed write must leave behind: the same path and title, the material still
  // present, the project still modified, and an error message shown last.
  void expectUnchanged() {
    EXPECT_EQ(editor.projectPath, folder.prg("t.prg"));
    EXPECT_EQ(editor.title, titleBefore);
    EXPECT_NE(material("字符1"), nullptr);
    EXPECT_TRUE(editor.modified());
    ASSERT_FALSE(op.messages().isEmpty());
    EXPECT_EQ(op.messages().last().caption, QString("出错提示"));
  }

  QString titleBefore;
};

TEST_F(FailedWriteTest, OpenStopsOnAnUnwritableSettingsFileWithTheOldProjectWhole) {
  const QByteArray other = "1,64,32,0,2\r\n";
  ProjectFolder::write(folder.prg("other.prg"), other);
  loadEdited();
  blockSettings();
  // No to the save question discards t.prg's edits. The open then fails at sys.ini and keeps
  // everything as it was.
  op.answers = {Answer::No};
  op.files = {folder.prg("other.prg")};
  editor.openProject();
  expectUnchanged();
  // The chosen project's two pages were not loaded.
  EXPECT_EQ(editor.pageCount, 1);
  // The next save writes the project shown to its own file, not over the one chosen.
  editor.save();
  // other.prg keeps its bytes, and t.prg receives the shown project with its 128 by 64 header.
  EXPECT_EQ(ProjectFolder::read(folder.prg("other.prg")), other);
  EXPECT_TRUE(ProjectFolder::read(folder.prg("t.prg")).startsWith("1,128,64,0,1\r\n"));
}

struct SaveAsFailure {
  const char* name;
  const char* blocked;  // "sys.ini" or the chosen project file, made a folder
};

class SaveAsFailed : public FailedWriteTest, public ::testing::WithParamInterface<SaveAsFailure> {};

TEST_P(SaveAsFailed, LeavesPathTitleAndFlagAsTheyWere) {
  loadEdited();
  const QString blocked = GetParam().blocked;
  if (blocked == "sys.ini") blockSettings();
  else ASSERT_TRUE(QDir(folder.prg()).mkdir(blocked));
  op.files = {folder.prg("plan.prg")};
  op.answers = {Answer::Yes};
  editor.saveAs();
  expectUnchanged();
  EXPECT_FALSE(QFileInfo(folder.prg("plan.prg")).isFile());
  // Where it can be written, sys.ini still names the project shown.
  if (QFileInfo(folder.ini()).isFile()) {
    EXPECT_EQ(ProjectFolder::read(folder.ini()), gbk::encode(folder.prg("t.prg")) + "\r\nCOM1\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Editor, SaveAsFailed,
                         ::testing::Values(SaveAsFailure{"SettingsFile", "sys.ini"},
                                           SaveAsFailure{"ProjectFile", "plan.prg"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailedWriteTest, ExitWithOnlyTheSettingsFileFailingSavesAndCloses) {
  loadEdited();
  blockSettings();
  // With only sys.ini blocked, the project is still saved as nine CR LF lines, one per line
  // written, and exit proceeds without a question. The one message names sys.ini.
  EXPECT_TRUE(editor.exitSequence());
  EXPECT_FALSE(editor.modified());
  EXPECT_EQ(ProjectFolder::read(folder.prg("t.prg")).count("\r\n"), 9);
  for (const auto& call : op.calls) EXPECT_NE(call.kind, QString("question")) << call.text.toStdString();
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_TRUE(op.messages()[0].text.startsWith(QString("设置文件sys.ini未能保存："))) << op.messages()[0].text.toStdString();
  EXPECT_EQ(op.messages()[0].caption, QString("出错提示"));
}

// A project just loaded by New or Open is unmodified, even when the person
// chose not to save the one before.
class FreshProject : public FailedWriteTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FreshProject, IsUnmodifiedAfterNotSavingThePreviousOne) {
  ProjectFolder::write(folder.prg("other.prg"), "1,64,32,0,2\r\n");
  loadEdited();
  // No declines saving t.prg, and op.files serves the Open case.
  op.answers = {Answer::No};
  op.files = {folder.prg("other.prg")};
  if (QString(GetParam()) == "New") editor.newProject();
  else editor.openProject();
  ASSERT_NE(editor.projectPath, folder.prg("t.prg"));
  EXPECT_FALSE(editor.modified());
  // Closing then writes no project.
  const QByteArray opened = ProjectFolder::read(editor.projectPath);
  // Exit must leave the file at projectPath byte for byte as it was.
  EXPECT_TRUE(editor.exitSequence());
  EXPECT_EQ(ProjectFolder::read(editor.projectPath), opened);
}

INSTANTIATE_TEST_SUITE_P(Editor, FreshProject, ::testing::Values("New", "Open"),
                         [](const auto& info) { return std::string(info.param); });

// The housekeeping tick

struct TickCase {
  const char* node;  // "root", "page" or "material"
  bool clipboard;
  const char* mask;
  bool deleteButton;
};

class TickMask : public EditorTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickMask, FollowsTheSelectedNodeKind) {
  const TickCase& c = GetParam();
  ProjectFolder::writeLines(folder.prg("t.prg"),
                            {"1,128,64,0,1", "1", "字符1", "0", "0", "48", "16", "abc", "1101"});
  startUp();
  editor.projectPath = folder.prg("t.prg");
  editor.load();
  Tobj* text = material("字符1");
  if (c.clipboard) editor.clipboard = text;
  const QString node = c.node;
  if (node == "root") editor.tree.select(editor.tree.root());
  if (node == "page") editor.tree.select(editor.tree.pageNode(1));
  if (node == "material") editor.tree.select(editor.tree.nodeOf(text));
  const TickState s = editor.tick();
  ASSERT_TRUE(s.maskChanged);
  EXPECT_EQ(s.mask, QString(c.mask));
  EXPECT_EQ(s.deleteButton, c.deleteButton);
  // The same kind again leaves the menus alone.
  EXPECT_FALSE(editor.tick().maskChanged);
}

INSTANTIATE_TEST_SUITE_P(Editor, TickMask,
                         ::testing::Values(TickCase{"root", false, "10000", false},
                                           TickCase{"root", true, "10001", false},
                                           TickCase{"page", false, "01000", false},
                                           TickCase{"page", true, "01001", false},
                                           TickCase{"material", false, "00110", true},
                                           TickCase{"material", true, "00111", true}),
                         [](const auto& info) {
                           // Case names join the node kind with WithClipboard when the clipboard
                           // is set.
                           return caseName(info.param.node) + (info.param.clipboard ? "WithClipboard" : "");
                         });

TEST_F(EditorTest, TickEnablesZoomAndPasteAndShowsThePage) {
  startUp();
  editor.load();
  TickState s = editor.tick();
  EXPECT_TRUE(s.zoomIn);
  EXPECT_FALSE(s.zoomOut);
  EXPECT_FALSE(s.pasteButton);
  EXPECT_EQ(s.page, 1);
  EXPECT_EQ(s.nodeText, QString("控制卡"));
  // Four steps reach the largest zoom, so zoom in turns off and zoom out turns on.
  for (int i = 0; i < 4; ++i) editor.zoomIn();
  s = editor.tick();
  EXPECT_FALSE(s.zoomIn);
  EXPECT_TRUE(s.zoomOut);
}

}  // namespace

namespace {

TEST_F(EditorTest, TheFirstPortFoundBecomesThePortTextOnce) {
  startUp();
  // An empty scan leaves COM1, and the first non-empty scan puts its first port into link.comm.
  // Later scans leave a port that is already set, as ttyACM0 shows.
  EXPECT_EQ(editor.scanPorts({}), QStringList());
  EXPECT_EQ(editor.link.comm, QString("COM1"));
  EXPECT_EQ(editor.scanPorts({"ttyS0", "ttyUSB0"}), QStringList({"ttyS0", "ttyUSB0"}));
  EXPECT_EQ(editor.link.comm, QString("ttyS0"));
  editor.link.comm = "ttyUSB0";
  editor.scanPorts({"ttyACM0"});
  EXPECT_EQ(editor.link.comm, QString("ttyUSB0"));
}

}  // namespace

namespace {

TEST_F(EditorTest, FastDownloadSurvivesARestartAndLeavesSysIniAlone) {
  ProjectFolder::writeLines(folder.ini(), {"x.prg", "COM3", "10.1.1.1", "1"});
  startUp();
  EXPECT_FALSE(editor.link.fast);
  // The fast flag is stored outside sys.ini: a restart reads it back, while the sys.ini written at
  // exit keeps four lines with type 1.
  EXPECT_TRUE(editor.setFastDownload(true));
  EXPECT_TRUE(editor.link.fast);
  Editor restarted{op};
  restarted.startUp(folder.program());
  EXPECT_TRUE(restarted.link.fast);
  EXPECT_EQ(restarted.link.type, 1);
  EXPECT_TRUE(restarted.exitSequence());
  // Splitting on '\n' gives five parts, the last one empty after the closing CR LF.
  const QList<QByteArray> ini = ProjectFolder::read(folder.ini()).split('\n');
  EXPECT_EQ(ini.size(), 5);  // four lines, each ended by CR LF
  EXPECT_EQ(ini[3], "1\r");
  EXPECT_TRUE(restarted.setFastDownload(false));
  Editor again{op};
  again.startUp(folder.program());
  EXPECT_FALSE(again.link.fast);
}

TEST_F(EditorTest, FastDownloadThatCannotBeRememberedStaysAsItWasAndSaysWhy) {
  startUp();
  // A folder named download.ini makes the write fail. The flag therefore stays off, and one error
  // message names the file.
  QDir(folder.program()).mkdir("download.ini");  // a folder where the file should go
  EXPECT_FALSE(editor.setFastDownload(true));
  EXPECT_FALSE(editor.link.fast);
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_TRUE(op.messages()[0].text.startsWith(QStringLiteral("设置文件download.ini未能保存")));
  EXPECT_EQ(op.messages()[0].caption, QStringLiteral("出错提示"));
}

}  // namespace
