// Bringing a chosen bitmap into the picture folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "properties/content_picture.h"
#include "support/scripted_operator.h"

namespace {

// Fixture giving each test a temporary tree with a "bmp" picture folder and an "elsewhere" folder
// for chosen files; the picture folder path keeps its trailing slash so file names can be appended
// directly.
class PictureFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("bmp");
    QDir(dir.path()).mkpath("elsewhere");
    folder = dir.path() + "/bmp/";
  }
  // Writes bytes to a path relative to the temporary root and returns the full path, which the
  // tests pass to the code under test as the chosen file.
  QString put(const QString& relative, const QByteArray& bytes) {
    QFile file(dir.path() + "/" + relative);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
  // Returns "<missing>" when the file cannot be opened, so an absent copy fails the byte
  // comparison instead of matching an empty file.
  QByteArray read(const QString& relative) {
    QFile file(dir.path() + "/" + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir dir;
  QString folder;
};

}  // namespace

TEST_F(PictureFolder, CopiesUnderAFreeNameWithoutOverwriting) {
  put("bmp/logo.bmp", "old");
  const QString chosen = put("elsewhere/logo.bmp", "new");

  // logo.bmp is already taken, so the copy must land under a new name and leave the existing file
  // alone.
  EXPECT_EQ(content::copyPictureIn(chosen, folder), "logo1.bmp");
  EXPECT_EQ(read("bmp/logo.bmp"), "old");
  EXPECT_EQ(read("bmp/logo1.bmp"), "new");

  put("elsewhere/logo.bmp", "newer");
  // With logo.bmp and logo1.bmp both taken, the expected free name is logo12.bmp, and both earlier
  // files keep their contents.
  EXPECT_EQ(content::copyPictureIn(chosen, folder), "logo12.bmp");
  EXPECT_EQ(read("bmp/logo1.bmp"), "new");
  EXPECT_EQ(read("bmp/logo12.bmp"), "newer");
}

TEST_F(PictureFolder, FreeNameIsTakenAsItIs) {
  const QString chosen = put("elsewhere/sun.bmp", "sun");
  EXPECT_EQ(content::copyPictureIn(chosen, folder), "sun.bmp");
  EXPECT_EQ(read("bmp/sun.bmp"), "sun");
}

TEST_F(PictureFolder, FileInThePictureFolderIsNotCopied) {
  const QString chosen = put("bmp/pic.bmp", "p");
  // The same folder given with a trailing slash, without one, and in capitals must all count as
  // the picture folder, so the file is only named and never copied onto itself.
  for (const QString& given : {folder, dir.path() + "/bmp", dir.path() + "/BMP/"}) {
    EXPECT_EQ(content::copyPictureIn(chosen, given), "pic.bmp") << given.toStdString();
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"pic.bmp"});
}

TEST_F(PictureFolder, FailedCopyStillNamesTheTarget) {
  EXPECT_EQ(content::copyPictureIn(dir.path() + "/elsewhere/ghost.bmp", folder), "ghost.bmp");
  EXPECT_FALSE(QFile::exists(folder + "ghost.bmp"));
}

TEST_F(PictureFolder, ChooserStartsInThePictureFolder) {
  ScriptedOperator op;
  // A ScriptedOperator with no files set answers the open dialog as cancelled, which gives a null
  // string; the single recorded call shows the filter text and that the dialog starts in the
  // picture folder.
  EXPECT_TRUE(content::choosePicture(op, folder).isNull());  // cancelled
  ASSERT_EQ(op.calls.size(), 1);
  EXPECT_EQ(op.calls[0].kind, "open");
  EXPECT_EQ(op.calls[0].text, "Bitmaps (*.bmp)");
  EXPECT_EQ(op.calls[0].caption, folder);

  op.files = {put("elsewhere/a.bmp", "a")};
  EXPECT_EQ(content::choosePicture(op, folder), "a.bmp");
  EXPECT_EQ(read("bmp/a.bmp"), "a");
}
