// The safe replace of every file the tool writes: a write that fails at any
// point, down to the single byte, leaves the old file whole and says why in
// the platform's words.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

#include "app/editor.h"
#include "base/text_file.h"
#include "support/file_access.h"
#include "support/loaded_editor.h"
#include "support/project_folder.h"
#include "support/scripted_operator.h"

namespace {

// The platform's calls, with one of them made to fail.
class FaultyCalls : public textfile::FileCalls {
 public:
  // Names the platform call that FaultyCalls makes fail. None lets every call through.
  enum Step { None, Create, Write, Sync, Close, Rename };

  Step failing = None;
  int error = ENOSPC;
  // Decreases by each byte written, so a test that loops sets it again before each write.
  qint64 budget = -1;  // bytes the disk still takes; -1 for no limit
  qint64 chunk = -1;   // most bytes one write takes; -1 for all it is given

  // Each call returns an error number, and the chosen error is returned in place of the real call.
  int create(const QByteArray& path, int* fd) override {
    if (failing == Create) return error;
    return FileCalls::create(path, fd);
  }
  int write(int fd, const char* data, qint64 n, qint64* written) override {
    // A failing write reports nothing written.
    if (failing == Write) return *written = 0, error;
    // Capping each call makes the writer loop over short writes.
    if (chunk > 0) n = std::min(n, chunk);
    if (budget >= 0) {
      // Once the budget runs out, later writes fail with ENOSPC. Example: with 5 bytes left and 14
      // given, 5 are written, and the next call fails.
      if (budget == 0) return *written = 0, ENOSPC;
      n = std::min(n, budget);
    }
    const int result = FileCalls::write(fd, data, n, written);
    // Only the bytes the real call wrote are taken from the budget.
    if (budget >= 0) budget -= *written;
    return result;
  }
  int sync(int fd) override { return failing == Sync ? error : FileCalls::sync(fd); }
  int close(int fd) override {
    // The real close still runs, so the descriptor is released, and only then is the error
    // reported.
    const int result = FileCalls::close(fd);
    return failing == Close ? error : result;
  }
  int rename(const QByteArray& from, const QByteArray& to) override {
    return failing == Rename ? error : FileCalls::rename(from, to);
  }
};

// The calls stay in place for the life of this object.
class UsingCalls {
 public:
  // Installs the calls for writeLines. The destructor passes nullptr so that a FaultyCalls that
  // dies with the fixture is not left installed.
  explicit UsingCalls(textfile::FileCalls& calls) { textfile::setFileCalls(&calls); }
  ~UsingCalls() { textfile::setFileCalls(nullptr); }
};

QStringList entries(const QString& folder) {
  // Hidden and system files are listed too, so a leftover temporary file, even one whose name
  // starts with a dot, makes the list differ.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

const QByteArray kOld = "1,128,64,0,1\r\n";
const QList<QByteArray> kNewLines = {"2,96,32,1,2", "1", "A", "0", "0", "32", "16", "ABC", "11000000"};

// Adds CRLF after each line, which is the byte content writeLines is expected to produce.
QByteArray joined(const QList<QByteArray>& lines) {
  QByteArray bytes;
  for (const QByteArray& line : lines) bytes += line + "\r\n";
  return bytes;
}

class SafeWrite : public ::testing::Test {
 protected:
  // Each test starts from the old one-line file.
  void SetUp() override { ProjectFolder::write(path(), kOld); }
  QString path() const { return folder.prg("plan.prg"); }

  ProjectFolder folder;
  FaultyCalls calls;
};

TEST_F(SafeWrite, AFullDiskAtEveryBytePositionKeepsTheOldFile) {
  const QByteArray fresh = joined(kNewLines);
  UsingCalls use(calls);
  // room runs from 0 to one byte short of the new file, so the disk fills at every byte position.
  for (qint64 room = 0; room < fresh.size(); ++room) {
    SCOPED_TRACE(room);
    calls.budget = room;
    const QString error = textfile::writeLines(path(), kNewLines);
    EXPECT_TRUE(error.contains(qt_error_string(ENOSPC))) << error.toStdString();
    EXPECT_TRUE(error.contains(path()));
    ASSERT_EQ(ProjectFolder::read(path()), kOld);
    // Only the original name is left: no partial temporary file remains.
    ASSERT_EQ(entries(folder.prg()), QStringList{"plan.prg"});
  }
  // A budget of exactly the file's size is enough to succeed.
  calls.budget = fresh.size();
  EXPECT_EQ(textfile::writeLines(path(), kNewLines), QString());
  EXPECT_EQ(ProjectFolder::read(path()), fresh);
  EXPECT_EQ(entries(folder.prg()), QStringList{"plan.prg"});
}

TEST_F(SafeWrite, WritesThatTakeOneByteAtATimeComplete) {
  calls.chunk = 1;
  UsingCalls use(calls);
  // One-byte writes must all be retried until every byte is written.
  EXPECT_EQ(textfile::writeLines(path(), kNewLines), QString());
  EXPECT_EQ(ProjectFolder::read(path()), joined(kNewLines));
}

struct StepFault {
  const char* name;
  FaultyCalls::Step step;
  int error;
  const char* message;  // how the message begins
};

class SafeWriteStep : public SafeWrite, public ::testing::WithParamInterface<StepFault> {};

TEST_P(SafeWriteStep, FailsWithThePlatformsTextAndKeepsTheOldFile) {
  calls.failing = GetParam().step;
  calls.error = GetParam().error;
  UsingCalls use(calls);
  const QString error = textfile::writeLines(path(), kNewLines);
  // The message is a prefix, the quoted path, then the platform's text for the error number.
  EXPECT_EQ(error, QStringLiteral("%1 \"%2\"。%3")
                       .arg(QString::fromUtf8(GetParam().message), path(), qt_error_string(GetParam().error)));
  // Guards against an error number the platform cannot describe.
  EXPECT_FALSE(error.contains("Unknown error"));
  EXPECT_EQ(ProjectFolder::read(path()), kOld);
  EXPECT_EQ(entries(folder.prg()), QStringList{"plan.prg"});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SafeWriteStep,
    ::testing::Values(StepFault{"CreateDenied", FaultyCalls::Create, EACCES, "无法创建文件"},
                      StepFault{"WriteIoError", FaultyCalls::Write, EIO, "无法写入文件"},
                      StepFault{"SyncFails", FaultyCalls::Sync, EIO, "无法写入文件"},
                      StepFault{"CloseFindsTheDiskFull", FaultyCalls::Close, ENOSPC, "无法写入文件"},
                      StepFault{"CloseFindsTheQuotaFull", FaultyCalls::Close, EDQUOT, "无法写入文件"},
                      StepFault{"RenameFails", FaultyCalls::Rename, EXDEV, "无法写入文件"}),
    [](const ::testing::TestParamInfo<StepFault>& info) { return std::string(info.param.name); });

TEST_F(SafeWrite, TheNewFileKeepsTheOldOnesModeAndALinkStaysALink) {
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0640), 0);
  EXPECT_EQ(textfile::writeLines(path(), kNewLines), QString());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
  // The replaced file keeps the old file's 0640 mode.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  const QString link = folder.program() + "link.prg";
  ASSERT_TRUE(QFile::link(path(), link));
  // Writing through a link replaces its target's content, and the link stays a link.
  EXPECT_EQ(textfile::writeLines(link, {"x"}), QString());
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ProjectFolder::read(path()), "x\r\n");
}

TEST_F(SafeWrite, AFileThatMayNotBeWrittenIsNotReplaced) {
  ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0444), 0);
  QString error;
  {
    // The write happens while the ModesApply object is in scope.
    fileaccess::ModesApply modes;
    error = textfile::writeLines(path(), kNewLines);
  }
  EXPECT_EQ(error, QStringLiteral("无法创建文件 \"%1\"。%2").arg(path(), qt_error_string(EACCES)));
  EXPECT_EQ(ProjectFolder::read(path()), kOld);
  EXPECT_EQ(entries(folder.prg()), QStringList{"plan.prg"});
}

// The editor's save over the same faults: nothing is lost and nothing claims success.
class SafeSave : public LoadedEditorTest {
 protected:
  void SetUp() override {
    // A one-material project is loaded and marked modified, so save has something to write.
    load("1,64,32,0,1", {{1, "字符1", 0, 0, 32, 16, "AB", "1100"}});
    editor.markModified();
    original = ProjectFolder::read(editor.projectPath);
    // Two known lines in the settings file show whether a save rewrote it.
    ProjectFolder::writeLines(folder.ini(), {"keep", "these"});
  }

  QByteArray original;
  FaultyCalls calls;
};

TEST_F(SafeSave, AFullDiskAtEveryBytePositionKeepsTheProjectModified) {
  // These are the exact bytes a successful save would write, used to size the loop over room.
  const QByteArray fresh = joined(projectfile::write(editor.header(), editor.canvas.stackingOrder()));
  const QByteArray ini = ProjectFolder::read(folder.ini());
  UsingCalls use(calls);
  for (qint64 room = 0; room < fresh.size(); ++room) {
    SCOPED_TRACE(room);
    calls.budget = room;
    // Clearing the recorded calls makes the count below only cover this attempt.
    op.calls.clear();
    EXPECT_FALSE(editor.save());
    EXPECT_TRUE(editor.modified());
    ASSERT_EQ(op.messages().size(), 1);
    EXPECT_TRUE(op.messages()[0].text.contains(qt_error_string(ENOSPC)));
    EXPECT_EQ(op.messages()[0].caption, QString("出错提示"));
    ASSERT_EQ(ProjectFolder::read(editor.projectPath), original);
    // The settings file is not rewritten after a failed save.
    ASSERT_EQ(ProjectFolder::read(folder.ini()), ini);
  }
  // -1 removes the limit, so the final save succeeds and clears the modified mark.
  calls.budget = -1;
  EXPECT_TRUE(editor.save());
  EXPECT_FALSE(editor.modified());
  EXPECT_EQ(ProjectFolder::read(editor.projectPath), fresh);
}

TEST_F(SafeSave, AFailedSyncIsAFailedSave) {
  // A failed sync alone makes save fail, even when every byte was written.
  calls.failing = FaultyCalls::Sync;
  calls.error = EIO;
  UsingCalls use(calls);
  EXPECT_FALSE(editor.save());
  EXPECT_TRUE(editor.modified());
  EXPECT_EQ(ProjectFolder::read(editor.projectPath), original);
}

}  // namespace
