// Card commands on the worker thread: what the person sees through the
// operator, in order, and how a cancel ends a command.
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "link/card_worker.h"
#include "link/cancellable_clock.h"
#include "link/tram.h"
#include "support/case_names.h"
#include "support/download_fixture.h"
#include "support/scripted_board.h"
#include "support/worker_wait.h"

namespace {

// Drives CardWorker through downloads, clock sync and card configuration, with a scripted link in
// place of the card and an injected clock that adds up its sleeps instead of waiting. Each test
// starts a command, blocks in waitForCommand until the worker thread finishes, then checks the
// progress and messages the operator recorded, the frames the script saw, the outcome and the
// status line. Cancel is checked while a reply is being produced, while a fast receive waits,
// during a real pending TCP connect to a full loopback listener, and during a long
// CancellableClock sleep.
const QString kCardCaption = QStringLiteral("与控制卡通信出错");

class CardWorkerTest : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    // Every link the worker opens comes from the script, which records the frames sent, the opens
    // and closes, and answers each frame via script.answer.
    worker.setLinkFactory(script.factory());
    // Sleeps go to the test clock, so the waits can be summed in sleptMs rather than taken.
    worker.setClock(&clock);
    QObject::connect(&worker, &CardWorker::estimated,
                     [this](const DownloadEstimate& e) { estimates.push_back(e); });
    project.signWidth = 256;
    project.signHeight = 64;
  }

  // Hands the worker a shared copy of the project as it is now, so materials added later do not
  // affect a running command.
  CardCommandResult download(DownloadKind kind) {
    EXPECT_TRUE(worker.startDownload(kind, std::make_shared<const ProjectSnapshot>(project), settings));
    return waitForCommand(worker);
  }

  // A card that answers every card command frame with 6 bytes.
  static QByteArray answered(const QByteArray&, int) { return QByteArray(6, 'r'); }

  // Reports go to op, the fixture's operator, which progress() and messages() read back.
  CardWorker worker{op};
  std::vector<DownloadEstimate> estimates;
};

// Progress is label|percent, and each of the five frames adds 100 / 5 = 20.
TEST_F(CardWorkerTest, FixedDownloadMovesTheBarWithTheFramesSent) {
  add("表格1", 1, 0, 0, 64, 32, "2010", "2;2");
  script.answer = board();
  const CardCommandResult r = download(DownloadKind::Fixed);
  // Five frames: preamble, query, project list and two image blocks.
  EXPECT_EQ(progress(), (QStringList{"正在连接控制卡|0", "正在连接控制卡|20", "正在连接控制卡|40",
                                     "正在连接控制卡|60", "正在下载界面1|60", "正在下载界面1|80",
                                     "正在下载界面2|80", "正在下载界面2|100", "正在下载界面3|100"}));
  EXPECT_TRUE(messages().isEmpty());
  ASSERT_EQ(estimates.size(), 1u);
  EXPECT_EQ(estimates[0].frames, 5);
  EXPECT_EQ(r.outcome, CommandOutcome::Succeeded);
  EXPECT_EQ(r.framesSent, 5);
  EXPECT_TRUE(statusLine(r).startsWith(QStringLiteral("下载完成，用时 "))) << statusLine(r).toStdString();
  EXPECT_FALSE(worker.running());
}

// Two variables give five frames; the first frame must be sent three times before the card
// replies.
TEST_F(CardWorkerTest, VariableDownloadCountsARepeatedFrameOnce) {
  add("标签变量1", 1, 0, 0, 48, 16, "8102" "00C8" "01" + QByteArray(1024, 'L'));
  add("标签变量2", 1, 0, 20, 48, 16, "8102" "00C9" "00" + QByteArray(512, 'M'));
  // The first frame is answered only when sent the third time.
  script.answer = [](const QByteArray& f, int n) { return n >= 3 ? answered(f, n) : QByteArray(); };
  const CardCommandResult r = download(DownloadKind::Variables);
  EXPECT_EQ(progress(), (QStringList{"正在连接控制卡|0", "正在准备下载...|0", "正在下载变量1|0",
                                     "正在下载变量1|20", "正在下载变量2|20", "正在下载变量2|40",
                                     "正在准备下载标签|40", "正在准备下载标签|60",
                                     "正在准备下载标签|80", "正在准备下载标签|100"}));
  // Seven sends are five frames plus two repeats of the first, but framesSent counts only the five
  // distinct frames.
  EXPECT_EQ(script.sent.size(), 7);
  EXPECT_EQ(r.framesSent, 5);
  EXPECT_EQ(r.outcome, CommandOutcome::Succeeded);
}

TEST_F(CardWorkerTest, CancelInTheMiddleOfAFixedDownloadClosesTheLinkAndSaysSo) {
  add("表格1", 1, 0, 0, 64, 32, "2010", "2;2");
  // The person cancels while the first image block is on its way.
  script.answer = [this](const QByteArray& f, int n) {
    // The fourth answer is the first image block, so the cancel happens while the card is replying
    // to it.
    if (n == 4) worker.cancel();
    return board()(f, n);
  };
  const CardCommandResult r = download(DownloadKind::Fixed);
  EXPECT_EQ(r.outcome, CommandOutcome::Cancelled);
  EXPECT_EQ(statusLine(r), QStringLiteral("已取消"));
  EXPECT_EQ(script.sent.size(), 4);  // nothing after the cancel
  EXPECT_FALSE(script.open);
  EXPECT_EQ(script.closes, 1);
  // The waits before the cancel only: 500 + 500 + 1000 + 500 ms; the receive
  // of the block and the closing pause were not slept.
  EXPECT_EQ(clock.sleptMs, 2500);
  // No failure message, only what the cancel leaves behind.
  EXPECT_EQ(messages(), QStringList{QStringLiteral("下载已取消，控制卡上可能只有部分下载的内容，请重新下载|下载提示")});
  EXPECT_EQ(r.framesSent, 4);
}

// Fast replies through the worker's watched link and cancellable clock: the
// same frames, and only the waits that get no reply are slept.
TEST_F(CardWorkerTest, FastDownloadSendsTheSameFramesAndSleepsOnlyTheWaitsWithoutReplies) {
  add("表格1", 1, 0, 0, 64, 32, "2010", "2;2");
  script.answer = board();
  ASSERT_EQ(download(DownloadKind::Fixed).outcome, CommandOutcome::Succeeded);
  const QList<QByteArray> normal = script.sent;
  // A normal download sleeps seven times for 3700 ms in all; these sums come from the clock, not
  // from the wall clock.
  EXPECT_EQ(clock.sleptMs, 500 + 500 + 1000 + 500 + 500 + 500 + 200);

  script.sent.clear();
  clock.sleptMs = 0;
  settings.fast = true;
  const CardCommandResult r = download(DownloadKind::Fixed);
  EXPECT_EQ(r.outcome, CommandOutcome::Succeeded);
  EXPECT_EQ(script.sent, normal);
  // After the preamble, after the project list and at the end.
  EXPECT_EQ(clock.sleptMs, 500 + 1000 + 200);
  ASSERT_EQ(estimates.size(), 2u);
  // The estimate leaves out the four 500 ms sleeps before replies.
  EXPECT_NEAR(estimates[0].seconds - estimates[1].seconds, 4 * 0.5, 0.001);
  EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CardWorkerTest, CancelWhileAFastReceiveWaitsClosesTheLink) {
  add("表格1", 1, 0, 0, 64, 32, "2010", "2;2");
  settings.fast = true;
  // The card falls silent at the first image block, and the person cancels.
  script.answer = [this](const QByteArray& f, int n) {
    // The first three frames get board replies; from the fourth on the card is silent, and the
    // cancel must end the wait for a reply.
    if (n < 4) return board()(f, n);
    worker.cancel();
    return QByteArray();
  };
  const CardCommandResult r = download(DownloadKind::Fixed);
  EXPECT_EQ(r.outcome, CommandOutcome::Cancelled);
  EXPECT_EQ(script.sent.size(), 4);
  EXPECT_FALSE(script.open);
  EXPECT_EQ(script.closes, 1);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("下载已取消，控制卡上可能只有部分下载的内容，请重新下载|下载提示")});
}

TEST_F(CardWorkerTest, CardThatNeverAnswersKeepsTheSpecifiedMessage) {
  add("数值变量1", 1, 0, 0, 48, 16, "7001" "1" "0064" "0000");
  const CardCommandResult r = download(DownloadKind::Variables);
  // No answer is set, so the card never replies; the failure message names the variable, and the
  // caption marks it as a card error.
  EXPECT_EQ(messages(), QStringList{QStringLiteral("变量1下载不成功，重新再试|") + kCardCaption});
  // The single frame is sent five times without a reply, then the command fails with framesSent
  // still 1.
  EXPECT_EQ(script.sent.size(), 5);
  EXPECT_EQ(r.framesSent, 1);
  EXPECT_EQ(r.outcome, CommandOutcome::Failed);
  EXPECT_TRUE(statusLine(r).startsWith(QStringLiteral("下载未完成，用时 "))) << statusLine(r).toStdString();
}

TEST_F(CardWorkerTest, RefusedProjectOpensNoLinkAndHasNoEstimate) {
  // No material was added, so the project is refused before any link is opened or any estimate is
  // made.
  const CardCommandResult r = download(DownloadKind::Fixed);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("项目无内容|出错提示")});
  EXPECT_TRUE(estimates.empty());
  EXPECT_EQ(script.opens, 0);
  EXPECT_EQ(r.outcome, CommandOutcome::Failed);
}

TEST_F(CardWorkerTest, ClockAndSerialConfigurationRunOnTheWorker) {
  script.answer = [](const QByteArray& f, int n) -> QByteArray {
    // The read-config request gets a canned reply with a CRC computed by TRam appended; every
    // other frame gets the six-byte answer.
    if (f.startsWith(QByteArray::fromHex("F16F0004"))) {
      QByteArray reply = QByteArray::fromHex("F16F00042C0402 00");
      const auto crc = TRam::instance().crc(reply);
      return reply + char(crc[0]) + char(crc[1]);
    }
    return answered(f, n);
  };
  ASSERT_TRUE(worker.startClock(settings));
  EXPECT_FALSE(worker.startClock(settings));  // one command at a time
  CardCommandResult r = waitForCommand(worker);
  EXPECT_EQ(r.outcome, CommandOutcome::Succeeded);
  EXPECT_TRUE(statusLine(r).startsWith(QStringLiteral("时钟已同步，用时 "))) << statusLine(r).toStdString();
  EXPECT_EQ(progress(), (QStringList{"正在下发电脑时钟|0", "正在下发电脑时钟|100"}));

  ASSERT_TRUE(worker.startReadConfig(settings));
  r = waitForCommand(worker);
  ASSERT_TRUE(r.config);
  // These values are what the worker parses from the canned reply.
  EXPECT_EQ(r.config->id, 44);
  EXPECT_EQ(r.config->baud, 4);
  EXPECT_EQ(r.config->parity, 2);

  ASSERT_TRUE(worker.startWriteConfig(settings, "300", 4, 2));
  r = waitForCommand(worker);
  EXPECT_EQ(r.save, SaveOutcome::Saved);
  EXPECT_EQ(messages(), QStringList{QStringLiteral("保存成功|保存提示")});
  // The body of the saved frame is checked byte for byte, and its last two bytes are taken from
  // the frame itself.
  EXPECT_EQ(script.sent.last(), QByteArray::fromHex("F1DE00042C040200") + script.sent.last().right(2));
}

TEST_F(CardWorkerTest, CancelledSaveKeepsTheDialogOpenAndSaysNothing) {
  // The cancel comes with the first frame and no reply is given, so the save is never completed.
  script.answer = [this](const QByteArray&, int) {
    worker.cancel();
    return QByteArray();
  };
  ASSERT_TRUE(worker.startWriteConfig(settings, "1", 0, 0));
  const CardCommandResult r = waitForCommand(worker);
  EXPECT_EQ(r.outcome, CommandOutcome::Cancelled);
  EXPECT_EQ(r.save, SaveOutcome::NotOpened);
  EXPECT_TRUE(messages().isEmpty());  // neither the exchange's failure nor "保存失败"
  EXPECT_EQ(script.sent.size(), 1);
}

// A loopback listener whose queue is full: a further connect waits for the
// kernel's answer, which does not come.
class FullListener {
 public:
  // Binds to a port of zero on loopback so the kernel chooses one, listens with a backlog of zero,
  // then reads the chosen port back with getsockname.
  FullListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener_, 0);
    socklen_t size = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
    port = ntohs(a.sin_port);
    // This connection fills the queue, so the worker's later connect is left waiting.
    filler_ = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(filler_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~FullListener() {
    ::close(filler_);
    ::close(listener_);
  }
  quint16 port = 0;

 private:
  int listener_ = -1, filler_ = -1;
};

TEST(CardWorkerConnect, CancelGivesUpAPendingConnect) {
  FullListener card;
  ScriptedOperator op;
  CardWorker worker(op);
  QSemaphore opening;
  // Releasing the semaphore lets the test thread know the worker has reached the link opening, so
  // the cancel lands during the connect.
  worker.setLinkFactory([&](const LinkSettings& s, const LinkPorts& p) {
    opening.release();
    return makeLink(s, p);
  });
  LinkSettings settings{"COM1", "127.0.0.1", 0};
  LinkPorts ports;
  ports.tcp = card.port;
  // The connect timeout is a minute, so finishing in under 30 seconds shows that the cancel, not
  // the timeout, ended it.
  ports.connectTimeoutMs = 60000;
  QElapsedTimer took;
  took.start();
  ASSERT_TRUE(worker.startClock(settings, ports));
  opening.acquire();
  // Gives the connect time to be under way before cancelling.
  QThread::msleep(200);
  worker.cancel();
  const CardCommandResult r = waitForCommand(worker);
  EXPECT_LT(took.elapsed(), 30000);  // it gave up rather than waiting out the minute
  EXPECT_EQ(r.outcome, CommandOutcome::Cancelled);
  EXPECT_TRUE(op.messages().isEmpty());  // not "无法连接到 127.0.0.1": the person cancelled
}

struct LineCase {
  const char* name;
  CardCommandKind kind;
  CommandOutcome outcome;
  int framesSent;
  const char* line;
  bool notice;
};

class CommandEnding : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandEnding, StatusLineAndCancelNotice) {
  const LineCase& c = GetParam();
  CardCommandResult r;
  r.kind = c.kind;
  r.outcome = c.outcome;
  // 3.26 seconds appears in the line as 3.3, with one decimal.
  r.seconds = 3.26;
  r.framesSent = c.framesSent;
  EXPECT_EQ(statusLine(r), QString::fromUtf8(c.line));
  EXPECT_EQ(cancelNotice(r).has_value(), c.notice);
}

// Only the download cancelled after frames were sent gets a notice; a download cancelled before
// any frame, and a cancelled clock sync, get none.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandEnding,
    ::testing::Values(
        LineCase{"FixedDone", CardCommandKind::DownloadFixed, CommandOutcome::Succeeded, 5, "下载完成，用时 3.3 秒", false},
        LineCase{"VariablesFailed", CardCommandKind::DownloadVariables, CommandOutcome::Failed, 1, "下载未完成，用时 3.3 秒", false},
        LineCase{"FixedCancelledAfterFrames", CardCommandKind::DownloadFixed, CommandOutcome::Cancelled, 3, "已取消", true},
        LineCase{"VariablesCancelledBeforeAnyFrame", CardCommandKind::DownloadVariables, CommandOutcome::Cancelled, 0, "已取消", false},
        LineCase{"ClockDone", CardCommandKind::Clock, CommandOutcome::Succeeded, 1, "时钟已同步，用时 3.3 秒", false},
        LineCase{"ClockCancelled", CardCommandKind::Clock, CommandOutcome::Cancelled, 1, "已取消", false},
        LineCase{"ConfigRead", CardCommandKind::ReadConfig, CommandOutcome::Succeeded, 1, "已读取控制卡配置，用时 3.3 秒", false},
        LineCase{"ConfigSaved", CardCommandKind::WriteConfig, CommandOutcome::Succeeded, 1, "控制卡配置已保存，用时 3.3 秒", false}),
    ByName());

// The sleep below would take a minute; the token is cancelled from another thread after about 100
// ms.
TEST(CancellableClock, LongSleepEndsSoonAfterTheCancel) {
  SystemClock system;
  CancelToken token;
  CancellableClock clock(system, token);
  QThread* canceller = QThread::create([&] {
    QThread::msleep(100);
    token.cancel();
  });
  canceller->start();
  QElapsedTimer slept;
  slept.start();
  clock.sleep(60000);
  // Waits for the cancelling thread to finish before deleting it.
  canceller->wait();
  delete canceller;
  EXPECT_LT(slept.elapsed(), 30000);  // returned long before the minute was up
  EXPECT_TRUE(token.cancelled());
}

}  // namespace
