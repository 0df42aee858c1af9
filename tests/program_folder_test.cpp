// The program folder: the executable's folder when it holds prg/ or can be
// written, else the per-user folder, which gets the samples the first time.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <map>

#include "app/program_folder.h"

namespace {

using Files = std::map<QString, QByteArray>;  // path relative to a folder -> bytes

// Small fixed contents, so that copies can be compared byte for byte.
const Files kSamples = {
    {"prg/sample.prg", "SAMPLE PROJECT"},
    {"bmp/logo.bmp", "BM LOGO"},
    {"sys.ini", "sample.prg\r\n"},
};

// Creates each file's parent folders first. An ASSERT here returns only from this helper, not from
// the test.
void writeFiles(const QString& folder, const Files& files) {
  for (const auto& [path, bytes] : files) {
    const QString full = QDir(folder).filePath(path);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << full.toStdString();
    f.write(bytes);
  }
}

// Every file under folder; nothing when the folder does not exist.
Files filesIn(const QString& folder) {
  Files files;
  // A folder that does not exist yields no entries, so the result is an empty map.
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // Keys are relative paths with '/' separators, the same form as kSamples.
    files[QDir(folder).relativeFilePath(path)] = f.readAll();
  }
  return files;
}

// An installed program's places: the executable's folder, the per-user folder
// and the samples, whose files are read-only as an installation leaves them
// to the user.
class PlacesFixture {
 public:
  // The samples are made read-only for everyone, so the test can check that the copies become
  // writable by the owner.
  PlacesFixture() {
    places.executableFolder = root_.filePath("usr/bin");
    places.userFolder = root_.filePath("home/.local/share/ledsign");
    places.samplesFolder = root_.filePath("usr/share/ledsign");
    QDir().mkpath(places.executableFolder);
    writeFiles(places.samplesFolder, kSamples);
    for (const auto& [path, bytes] : kSamples) {
      QFile::setPermissions(QDir(places.samplesFolder).filePath(path),
                            QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
  }
  // choose returns the folder with a trailing native separator, so expectations are built the same
  // way.
  static QString withSeparator(const QString& folder) { return QDir::toNativeSeparators(folder + '/'); }

  programfolder::Places places;

 private:
  QTemporaryDir root_;
};

struct Case {
  const char* name;
  bool executableHoldsPrg;
  bool executableWritable;
  Files userBefore;  // empty: the per-user folder does not exist yet
  bool userChosen;
  Files userAfter;   // empty: the per-user folder is not created
};

class ProgramFolderRule : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramFolderRule, ChoosesTheFolderAndLaysOutTheSamplesOnce) {
  const Case& c = GetParam();
  PlacesFixture fx;
  if (c.executableHoldsPrg) QDir(fx.places.executableFolder).mkpath("prg");
  writeFiles(fx.places.userFolder, c.userBefore);
  // Copied into a local so the lambda captures a plain bool by value.
  const bool writable = c.executableWritable;

  // The second argument answers whether the executable folder can be written, in place of a real
  // permission check.
  const QString chosen =
      programfolder::choose(fx.places, [writable](const QString&) { return writable; });

  EXPECT_EQ(chosen, PlacesFixture::withSeparator(c.userChosen ? fx.places.userFolder
                                                                : fx.places.executableFolder));
  EXPECT_EQ(filesIn(fx.places.userFolder), c.userAfter);
  if (c.userChosen) {
    EXPECT_TRUE(QDir(fx.places.userFolder).exists("prg"));
    EXPECT_TRUE(QDir(fx.places.userFolder).exists("bmp"));
    // Each copied sample must be writable by the owner, even though its source was read-only.
    for (const auto& [path, bytes] : filesIn(fx.places.userFolder)) {
      EXPECT_TRUE(QFile::permissions(QDir(fx.places.userFolder).filePath(path)) & QFile::WriteOwner)
          << path.toStdString() << " must be the operator's to save";
    }
  }
}

// A writable folder, or one holding prg/, keeps the executable folder and never creates the
// per-user one. A per-user folder with its own sys.ini gets only the missing samples, while one
// that already has prg/ gets no files; bmp/ must still exist in that case.
INSTANTIATE_TEST_SUITE_P(
    Starts, ProgramFolderRule,
    ::testing::Values(
        Case{"WritableFolderWithoutPrg", false, true, {}, false, {}},
        Case{"ReadOnlyFolderWithPrg", true, false, {}, false, {}},
        Case{"ReadOnlyFolderWithoutPrgFirstStart", false, false, {}, true, kSamples},
        Case{"UserFolderWithOwnSettings", false, false, {{"sys.ini", "own.prg\r\n"}}, true,
             {{"prg/sample.prg", "SAMPLE PROJECT"}, {"bmp/logo.bmp", "BM LOGO"},
              {"sys.ini", "own.prg\r\n"}}},
        Case{"UserFolderAlreadyLaidOut", false, false,
             {{"prg/sample.prg", "CHANGED"}, {"prg/own.prg", "OWN"}}, true,
             {{"prg/sample.prg", "CHANGED"}, {"prg/own.prg", "OWN"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// After the first start, the operator edits sample.prg and deletes logo.bmp; the second start
// restores neither.
TEST(ProgramFolder, SecondStartKeepsWhatTheOperatorChanged) {
  PlacesFixture fx;
  const auto readOnly = [](const QString&) { return false; };
  programfolder::choose(fx.places, readOnly);
  const QString user = fx.places.userFolder;
  writeFiles(user, {{"prg/sample.prg", "EDITED"}});
  QFile::remove(QDir(user).filePath("bmp/logo.bmp"));

  programfolder::choose(fx.places, readOnly);

  EXPECT_EQ(filesIn(user), (Files{{"prg/sample.prg", "EDITED"}, {"sys.ini", "sample.prg\r\n"}}));
}

TEST(ProgramFolder, MissingSamplesStillGiveTheFolders) {
  PlacesFixture fx;
  // A samples folder that does not exist still leaves empty prg/ and bmp/ in the per-user folder.
  fx.places.samplesFolder = fx.places.executableFolder + "/../share/none";

  programfolder::choose(fx.places, [](const QString&) { return false; });

  EXPECT_TRUE(QDir(fx.places.userFolder).exists("prg"));
  EXPECT_TRUE(QDir(fx.places.userFolder).exists("bmp"));
  EXPECT_TRUE(filesIn(fx.places.userFolder).empty());
}

}  // namespace
