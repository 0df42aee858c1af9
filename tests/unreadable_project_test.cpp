// A project file that exists but cannot be read is an error, not an empty
// project that a later save would write over it.
#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

#include "app/editor.h"
#include "base/gbk.h"
#include "support/file_access.h"
#include "support/project_folder.h"
#include "support/scripted_operator.h"

namespace {

class UnreadableProject : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectFolder::writeLines(folder.prg("plan.prg"),
                              {"1,64,32,0,1", "1", "字符1", "0", "0", "32", "16", "AB", "1100"});
    ProjectFolder::writeLines(folder.prg("locked.prg"),
                              {"2,96,48,1,3", "1", "字符1", "0", "0", "32", "16", "XY", "1100"});
    locked = ProjectFolder::read(folder.prg("locked.prg"));
    ASSERT_EQ(::chmod(QFile::encodeName(folder.prg("locked.prg")).constData(), 0), 0);
  }
  void TearDown() override {
    // Whatever the editor did, the unreadable project is as it was.
    ::chmod(QFile::encodeName(folder.prg("locked.prg")).constData(), 0644);
    EXPECT_EQ(ProjectFolder::read(folder.prg("locked.prg")), locked);
  }

  void loadPlan() {
    editor.startUp(folder.program());
    editor.projectPath = folder.prg("plan.prg");
    ASSERT_TRUE(editor.load());
  }
  void expectPermissionMessage() {
    ASSERT_EQ(op.messages().size(), 1);
    EXPECT_TRUE(op.messages()[0].text.contains(qt_error_string(EACCES))) << op.messages()[0].text.toStdString();
    EXPECT_TRUE(op.messages()[0].text.contains(folder.prg("locked.prg")));
    EXPECT_EQ(op.messages()[0].caption, QString("出错提示"));
  }

  ProjectFolder folder;
  ScriptedOperator op;
  Editor editor{op};
  QByteArray locked;
};

TEST_F(UnreadableProject, LoadShowsThePlatformsErrorAndChangesNothing) {
  loadPlan();
  const QString title = editor.title;
  editor.projectPath = folder.prg("locked.prg");
  {
    fileaccess::ModesApply modes;
    EXPECT_FALSE(editor.load());
  }
  expectPermissionMessage();
  EXPECT_EQ(editor.title, title);
  EXPECT_EQ(editor.canvas.signWidth, 64);
  ASSERT_EQ(editor.canvas.materials().size(), 1u);
  EXPECT_EQ(editor.canvas.materials()[0]->content, QByteArray("AB"));
}

TEST_F(UnreadableProject, OpenKeepsTheProjectInTheEditorAndItsPath) {
  loadPlan();
  op.files = {folder.prg("locked.prg")};
  {
    fileaccess::ModesApply modes;
    editor.openProject();
  }
  expectPermissionMessage();
  EXPECT_EQ(editor.projectPath, folder.prg("plan.prg"));
  EXPECT_EQ(editor.canvas.signWidth, 64);
  const QList<QByteArray> ini = ProjectFolder::read(folder.ini()).split('\n');
  EXPECT_EQ(ini[0].trimmed(), gbk::encode(folder.prg("plan.prg")));
}

TEST_F(UnreadableProject, FirstShowStartsAFreshProjectThatASaveCannotPutOverIt) {
  ProjectFolder::writeLines(folder.ini(), {folder.prg("locked.prg"), "COM1"});
  editor.startUp(folder.program());
  ASSERT_EQ(editor.projectPath, folder.prg("locked.prg"));
  {
    fileaccess::ModesApply modes;
    editor.loadAtFirstShow();
  }
  expectPermissionMessage();
  EXPECT_EQ(editor.projectPath, folder.prg("test.prg"));
  EXPECT_EQ(editor.title, QString("KVO-LED-R2017-FX   [ test.prg ]"));
  editor.insert('1', false);
  EXPECT_TRUE(editor.exitSequence());
  EXPECT_TRUE(QFile::exists(folder.prg("test.prg")));
}

}  // namespace
