// The main window while a card command runs on the worker: the panel with
// its estimate and "取消", the window's commands waiting, the status line.
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSemaphore>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "link/card_worker.h"
#include "support/fake_clock.h"
#include "support/project_folder.h"
#include "support/scripted_board.h"
#include "support/scripted_link.h"
#include "support/worker_wait.h"
#include "ui/tmainform.h"

namespace {

// Each test starts the main window on a one-page project and swaps in a link factory and a fake
// clock, so a command runs on the card worker against the scripted link.
class MainFormCardCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectFolder::writeLines(folder.prg("sign.prg"),
                              {"1,128,64,0,1", "1", "表格1", "0", "0", "40", "20", "3;2", "2010"});
    form = std::make_unique<TMainForm>(folder.program(), folder.prg("sign.prg"));
    form->show();
    script.answer = board();
    // The link opens only when the test lets it, so the test can act while
    // the command is surely running and before it has sent anything.
    form->cardWorker().setLinkFactory([this](const LinkSettings& s, const LinkPorts& p) {
      // Tells the test that the worker has reached the link opening; with holdOpen set, the worker
      // then blocks until the test releases proceed.
      opening.release();
      if (holdOpen) proceed.acquire();
      return script.factory()(s, p);
    });
    form->cardWorker().setClock(&clock);
  }

  QFrame* panel() { return form->findChild<QFrame*>("xzk"); }
  QPushButton* cancel() { return form->findChild<QPushButton*>("xzqx"); }
  // The status text is the fifth label of the status bar, so this depends on the order in which
  // the window adds its labels.
  QString statusText() { return form->statusBar()->findChildren<QLabel*>().at(4)->text(); }
  // Commands count as enabled only when the menu bar, the tree and every toolbar are all enabled.
  bool commandsEnabled() {
    bool enabled = form->menuBar()->isEnabled() && form->Tree->isEnabled();
    for (QToolBar* t : form->findChildren<QToolBar*>()) enabled = enabled && t->isEnabled();
    return enabled;
  }

  ProjectFolder folder;
  std::unique_ptr<TMainForm> form;
  LinkScript script;
  FakeClock clock;
  QSemaphore opening, proceed;
  bool holdOpen = false;
};

TEST_F(MainFormCardCommand, DownloadShowsThePanelWaitsAndEndsWithTheStatusLine) {
  form->ToolButton8Click();
  EXPECT_TRUE(panel()->isVisible());
  EXPECT_TRUE(cancel()->isEnabled());
  EXPECT_EQ(form->findChild<QLabel*>("xzts")->text(), QStringLiteral("正在连接控制卡"));
  EXPECT_FALSE(commandsEnabled());

  // Blocks until the worker finishes the command and hands back its result.
  const CardCommandResult r = waitForCommand(form->cardWorker());
  EXPECT_EQ(r.outcome, CommandOutcome::Succeeded);
  EXPECT_FALSE(panel()->isVisible());
  EXPECT_TRUE(commandsEnabled());
  EXPECT_TRUE(statusText().startsWith(QStringLiteral("下载完成，用时 "))) << statusText().toStdString();
  // The estimate label keeps its text after the panel is hidden.
  EXPECT_EQ(form->findChild<QLabel*>("xzyj")->text(), QStringLiteral("预计 4 帧，1208 字节，约 3.3 秒"));
  EXPECT_EQ(script.sent.size(), 4);
}

TEST_F(MainFormCardCommand, CancelBeforeAnythingWasSentSaysSoInTheStatusBar) {
  holdOpen = true;
  form->ToolButton32Click();
  // Once opening is acquired, the command is surely running and has sent nothing, so the cancel
  // lands before any frame.
  opening.acquire();
  cancel()->click();
  EXPECT_FALSE(cancel()->isEnabled());
  // Releasing proceed lets the factory return; the worker then finds the cancel and stops without
  // sending and leaves the scripted link closed.
  proceed.release();
  const CardCommandResult r = waitForCommand(form->cardWorker());
  EXPECT_EQ(r.outcome, CommandOutcome::Cancelled);
  EXPECT_TRUE(script.sent.isEmpty());
  EXPECT_FALSE(script.open);
  EXPECT_EQ(statusText(), QStringLiteral("已取消"));
  EXPECT_FALSE(panel()->isVisible());
  EXPECT_TRUE(commandsEnabled());
  EXPECT_FALSE(form->editor().canvas.stackingOrder().empty());  // the project is untouched
}

TEST_F(MainFormCardCommand, ClosingDuringACommandStopsItThenCloses) {
  holdOpen = true;
  form->N27Click();
  opening.acquire();
  // The close is refused while the command runs; once the worker finishes, the window closes and
  // runs its exit sequence.
  EXPECT_FALSE(form->close());  // not yet: the command stops first
  EXPECT_TRUE(form->isVisible());
  proceed.release();
  waitForCommand(form->cardWorker());
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(QFile::exists(folder.ini()));  // the exit sequence ran
  EXPECT_TRUE(script.sent.isEmpty());
}

}  // namespace
