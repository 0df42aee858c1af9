/*
 * Checks the main window's start and exit against the program folder: a first start with no
 * sys.ini shows an unsaved test.prg with one page, and closing writes a four-line sys.ini but no
 * project file. A stored link type of 2 hides the address field, the menu bar carries its captions
 * in order, and the fast download option starts off and is kept in download.ini beside sys.ini.
 * Each test builds its own ProjectFolder, so no state passes between them.
 */
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/project_folder.h"
#include "ui/tmainform.h"

namespace {

TEST(MainForm, FirstStartShowsTestPrgAndExitWritesOnlySysIni) {
  ProjectFolder folder;
  {
    TMainForm form(folder.program());
    form.show();
    EXPECT_EQ(form.windowTitle(), QString("KVO-LED-R2017-FX   [ test.prg ]"));
    ASSERT_EQ(form.Tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = form.Tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QString("控制卡"));
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(0), QString("显示页1"));
    EXPECT_TRUE(form.close());
  }
  const QByteArray ini = ProjectFolder::read(folder.ini());
  // Splitting on LF gives five pieces: the four lines and the empty rest after the last CR LF.
  EXPECT_EQ(ini.split('\n').size(), 5);  // four lines, each ended by CR LF
  EXPECT_EQ(ini, gbk::encode(folder.prg("test.prg")) + "\r\nCOM1\r\n192.168.1.7\r\n0\r\n");
  // Exiting never writes the unsaved default project.
  EXPECT_FALSE(QFile::exists(folder.prg("test.prg")));
}

TEST(MainForm, LinkTypeComHidesTheAddressField) {
  ProjectFolder folder;
  // The fourth sys.ini line is the link type; type 2 hides the address field and link index 1
  // shows it again.
  ProjectFolder::writeLines(folder.ini(), {"x.prg", "COM3", "10.1.1.1", "2"});
  TMainForm form(folder.program());
  form.show();
  auto* ip = form.findChild<QLineEdit*>("IPstr");
  auto* fsk = form.findChild<QComboBox*>("fsk");
  ASSERT_TRUE(ip && fsk);
  EXPECT_EQ(ip->text(), QString("10.1.1.1"));
  EXPECT_TRUE(ip->isHidden());
  fsk->setCurrentIndex(1);
  EXPECT_FALSE(ip->isHidden());
  fsk->setCurrentIndex(2);
  EXPECT_TRUE(ip->isHidden());
}

TEST(MainForm, MenusCarryTheirCaptions) {
  ProjectFolder folder;
  TMainForm form(folder.program());
  QStringList titles;
  for (QAction* a : form.menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, QStringList({"文件", "编辑", "插入", "变量表", "窗口", "控制卡串口配置", "下发电脑时钟",
                                 "预览", "检查"}));
}

// Found by object name, not caption, inside the 窗口 menu; returns nullptr when absent.
QAction* fastDownloadItem(TMainForm& form) {
  for (QAction* menu : form.menuBar()->actions())
    if (menu->text() == QString("窗口") && menu->menu())
      for (QAction* a : menu->menu()->actions())
        if (a->objectName() == "fastDownload") return a;
  return nullptr;
}

TEST(MainForm, FastDownloadIsOffUntilCheckedAndRememberedBesideSysIni) {
  ProjectFolder folder;
  {
    TMainForm form(folder.program());
    QAction* fast = fastDownloadItem(form);
    ASSERT_TRUE(fast);
    EXPECT_TRUE(fast->isCheckable());
    EXPECT_FALSE(fast->isChecked());
    EXPECT_FALSE(form.editor().link.fast);
    fast->trigger();
    EXPECT_TRUE(form.editor().link.fast);
    EXPECT_TRUE(form.close());
  }
  // The checked option is stored as "1\r\n" in download.ini.
  EXPECT_EQ(ProjectFolder::read(folder.program() + "download.ini"), QByteArray("1\r\n"));
  // sys.ini keeps its four lines.
  EXPECT_EQ(ProjectFolder::read(folder.ini()).split('\n').size(), 5);
  // A new window reads download.ini back, checking the item and turning fast download on.
  TMainForm again(folder.program());
  EXPECT_TRUE(fastDownloadItem(again)->isChecked());
  EXPECT_TRUE(again.editor().link.fast);
}

}  // namespace
