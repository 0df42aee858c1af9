// Pictures come from the picture folder and its subfolders only: a name that
// leads out of it draws nothing, like a missing file, and nothing of it goes
// into the page image that the download sends.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "materials/page_image.h"
#include "materials/picture_path.h"
#include "support/project_folder.h"
#include "support/render_helpers.h"

using namespace render_test;

namespace {

const QString kRedGreen = QStringLiteral(LEDSIGN_TEST_DATA "/render/red_green.bmp");

struct NameCase {
  const char* name;
  const char* fileName;  // the content text of the picture material
  bool drawn;
};

class PictureFolder : public ::testing::TestWithParam<NameCase> {
 protected:
  void SetUp() override {
    // The same picture inside and outside the folder, so only the place decides.
    QDir(folder.bmp()).mkpath("sub");
    ASSERT_TRUE(QFile::copy(kRedGreen, folder.bmp("pic.bmp")));
    ASSERT_TRUE(QFile::copy(kRedGreen, folder.bmp("sub/pic.bmp")));
    ASSERT_TRUE(QFile::copy(kRedGreen, folder.program() + "secret.bmp"));
  }

  Tobj picture() const {
    QString name = QString::fromUtf8(GetParam().fileName);
    name.replace("{program}", folder.program());
    return material("30000000", name, 2, 1);
  }

  ProjectFolder folder;
};

TEST_P(PictureFolder, OnlyNamesInsideTheFolderDraw) {
  Tobj m = picture();
  const QImage before(1, 1, QImage::Format_RGB32);
  m.image = before;
  renderMaterial(m, context(1, 1, folder.bmp()));
  if (GetParam().drawn) {
    EXPECT_EQ(dotRows(m.image), std::vector<std::string>{"RG"});
  } else {
    EXPECT_EQ(m.image, before);  // left as it was, like a missing file
  }
}

TEST_P(PictureFolder, TheDownloadedPageHoldsOnlyPicturesFromTheFolder) {
  Tobj m = picture();
  const QImage page = composeFixedPage({&m}, 2, 1, context(1, 1, folder.bmp()));
  ASSERT_EQ(page.size(), QSize(2, 1));
  EXPECT_EQ(dotRows(page), std::vector<std::string>{GetParam().drawn ? "RG" : ".."});
}

INSTANTIATE_TEST_SUITE_P(
    Names, PictureFolder,
    ::testing::Values(NameCase{"InTheFolder", "pic.bmp", true},
                      NameCase{"InASubfolder", "sub/pic.bmp", true},
                      NameCase{"DotSegmentsThatStayInside", "./sub/../pic.bmp", true},
                      NameCase{"ParentFolder", "../secret.bmp", false},
                      NameCase{"OutThroughASubfolder", "sub/../../secret.bmp", false},
                      NameCase{"FarOut", "../../../../../../../../../../etc/passwd", false},
                      NameCase{"AbsolutePathStaysBelowTheFolder", "{program}secret.bmp", false},
                      NameCase{"TheFolderItself", "sub/..", false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(PicturePath, ResolvesBelowTheFolderOrNotAtAll) {
  EXPECT_EQ(picturePath("/signs/bmp/", "a.bmp"), QString("/signs/bmp/a.bmp"));
  EXPECT_EQ(picturePath("/signs/bmp", "sub/a.bmp"), QString("/signs/bmp/sub/a.bmp"));
  EXPECT_EQ(picturePath("/signs/bmp/", "/etc/a.bmp"), QString("/signs/bmp/etc/a.bmp"));
  EXPECT_EQ(picturePath("/signs/bmp/", "../bmp2/a.bmp"), QString());
  EXPECT_EQ(picturePath("/signs/bmp/", "../bmp/a.bmp"), QString("/signs/bmp/a.bmp"));
  EXPECT_EQ(picturePath("/signs/bmp/", ""), QString());
  EXPECT_EQ(picturePath("/signs/bmp/", QByteArray("a.bmp\0../x", 11)), QString());
}

}  // namespace
