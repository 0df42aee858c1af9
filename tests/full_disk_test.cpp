// A disk that is really full: a small tmpfs, filled to the last page. Needs
// root to mount it; elsewhere the writer seam of safe_write_test stands in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

#include "app/editor.h"
#include "support/cli_process.h"
#include "support/project_folder.h"
#include "support/scripted_operator.h"

namespace {

// Variables project used as input for every CLI case of FullDiskOutput.
const QString kVariables = QStringLiteral(LEDSIGN_TEST_DATA "/content/vars.prg");

class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    ASSERT_TRUE(dir.isValid());
    // The tmpfs is mounted over the temporary directory and holds only 256 KiB, so filling it
    // takes little time; a failed mount skips the test with the errno text instead of failing it.
    if (::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=256k") != 0)
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    // Set only after a successful mount, so TearDown never unmounts a directory SetUp did not
    // mount.
    mounted = true;
    // The folders are made after the mount so they live on the small disk, where the editor and
    // the CLI write.
    QDir(dir.path()).mkpath("prg");
    QDir(dir.path()).mkpath("bmp");
  }
  void TearDown() override {
    // MNT_DETACH unmounts even if a file there is still open; TearDown runs before the
    // QTemporaryDir member is destroyed, so the directory is unmounted before it is removed.
    if (mounted) ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
  }

  QString path(const QString& name) const { return dir.path() + "/" + name; }

  // Takes every free page of the disk.
  void fill() {
    QFile filler(path("filler"));
    // Unbuffered, so each write reaches the file system at once and the first one that does not
    // fit shows as a short or failed write.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    // Writes 4096-byte blocks until one no longer fits whole.
    while (filler.write(block) == block.size()) {
    }
    // One more byte takes any space a whole block could not use.
    filler.write(QByteArray(1, 'x'));
  }
  // Frees the disk again, so a later save has room.
  void unfill() { QFile::remove(path("filler")); }

  QTemporaryDir dir;
  bool mounted = false;
};

TEST_F(FullDisk, SavingTheProjectKeepsTheOldFileAndTheModifiedFlag) {
  const QByteArray old = "1,64,32,0,1\r\n";
  ProjectFolder::write(path("prg/plan.prg"), old);
  ScriptedOperator op;
  Editor editor(op);
  editor.startUp(dir.path() + "/");
  editor.projectPath = path("prg/plan.prg");
  ASSERT_TRUE(editor.load());
  // The insert marks the project modified, so the save below has something to write.
  editor.insert('1', false);
  fill();

  EXPECT_FALSE(editor.save());
  EXPECT_TRUE(editor.modified());
  // Exactly one message reaches the operator, and it carries the system's text for ENOSPC.
  ASSERT_EQ(op.messages().size(), 1);
  EXPECT_TRUE(op.messages()[0].text.contains(qt_error_string(ENOSPC))) << op.messages()[0].text.toStdString();
  EXPECT_EQ(ProjectFolder::read(path("prg/plan.prg")), old);
  // Hidden files are listed too, so a leftover temporary file beside plan.prg would fail the
  // check.
  EXPECT_EQ(QDir(path("prg")).entryList(QDir::Files | QDir::Hidden), QStringList{"plan.prg"});

  unfill();
  // Once the filler is gone the same editor saves, which clears the modified flag and replaces the
  // old content.
  EXPECT_TRUE(editor.save());
  EXPECT_FALSE(editor.modified());
  EXPECT_NE(ProjectFolder::read(path("prg/plan.prg")), old);
}

struct OutputCase {
  const char* name;
  QStringList args;  // followed by -o and the output file
};

class FullDiskOutput : public FullDisk, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(FullDiskOutput, FailsWithTheReasonAndKeepsTheOldFile) {
  const QByteArray old = "the previous output\r\n";
  ProjectFolder::write(path("out"), old);
  fill();
  const CliResult r = runCli(GetParam().args + QStringList{"-o", path("out")});
  // The CLI exits with 1, names ENOSPC on stderr and leaves the previous output file as it was.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(qt_error_string(ENOSPC))) << r.err.toStdString();
  EXPECT_EQ(ProjectFolder::read(path("out")), old);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FullDiskOutput,
    ::testing::Values(OutputCase{"Vartable", {"vartable", kVariables}},
                      OutputCase{"Render", {"render", kVariables}},
                      OutputCase{"RenderFixed", {"render", kVariables, "--fixed"}}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

}  // namespace
