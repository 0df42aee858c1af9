// The estimate of a download: its frames and bytes are those the download
// sends, its seconds those the specified waits and pacing imply.
#include "link/download_estimate.h"
#include "support/case_names.h"
#include "support/download_fixture.h"
#include "support/scripted_board.h"

namespace {

LinkSettings serialLink() {
  LinkSettings settings;
  settings.type = 2;
  return settings;
}

LinkSettings fastLink() {
  LinkSettings settings;
  settings.fast = true;
  return settings;
}

// Seconds of pacing for the frames: n + 1 units of 501 ticks of 100 ns each.
double pacing(std::initializer_list<int> frames) {
  double s = 0;
  for (int n : frames) s += (n + 1) * 501e-7;
  return s;
}

struct EstimateCase {
  const char* name;
  int width, height, colourType;
  bool timeOnPageOne, timeOnPageTwo;
  std::vector<int> frames;  // lengths, in sending order
  double waits;             // seconds of sleeps
};

class FixedEstimate : public DownloadTest, public ::testing::WithParamInterface<EstimateCase> {};

TEST_P(FixedEstimate, MatchesTheFramesOfTheDownload) {
  const EstimateCase& c = GetParam();
  project.signWidth = c.width;
  project.signHeight = c.height;
  project.colourType = c.colourType;
  project.pageCount = c.timeOnPageTwo ? 2 : 1;
  add("表格1", 1, 0, 0, 40, 20, "2010", "2;2");
  if (c.timeOnPageOne) add("时间7", 1, 16, 0, 64, 16, "4213" "0002" "0003");
  if (c.timeOnPageTwo) add("时间8", 2, 16, 0, 64, 16, "4213" "0002" "0003");

  const auto estimate = estimateDownload(project, DownloadKind::Fixed, LinkSettings{});
  ASSERT_TRUE(estimate);
  qint64 bytes = 0;
  for (int n : c.frames) bytes += n;
  EXPECT_EQ(estimate->frames, int(c.frames.size()));
  EXPECT_EQ(estimate->bytes, bytes);
  double paced = 0;
  for (int n : c.frames) paced += pacing({n});
  // Counting the looks at the clock adds one tick to each pacing unit of 501.
  EXPECT_NEAR(estimate->seconds, c.waits + paced, 0.002 + paced / 400);

  // Fast replies drop the 500 ms before each reply; the 500 ms after the
  // preamble, the 1000 ms after the project list and the 200 ms at the end stay.
  const auto fast = estimateDownload(project, DownloadKind::Fixed, fastLink());
  ASSERT_TRUE(fast);
  EXPECT_EQ(fast->bytes, estimate->bytes);
  EXPECT_NEAR(fast->seconds, 1.7 + paced, 0.002 + paced / 400);

  // The real download sends just that.
  script.answer = board();
  ASSERT_TRUE(downloadFixed(pic, project));
  QList<int> sent;
  for (const QByteArray& f : script.sent) sent << int(f.size());
  EXPECT_EQ(sent, QList<int>(c.frames.begin(), c.frames.end()));
}

// Waits: 500 ms after the preamble, 500 before each reply, 1000 more before
// the project list's, 200 at the end.
INSTANTIATE_TEST_SUITE_P(
    Signs, FixedEstimate,
    ::testing::Values(
        // preamble 6, query 19, list 41 + 39 N, blocks 79 + D, clocks 86
        EstimateCase{"Single128x64", 128, 64, 0, false, false, {6, 19, 80, 1103}, 3.2},
        EstimateCase{"Dual128x64", 128, 64, 1, false, false, {6, 19, 80, 2127}, 3.2},
        EstimateCase{"TwoBlocks256x64", 256, 64, 0, false, false, {6, 19, 119, 1103, 1103}, 3.7},
        EstimateCase{"RemainderOnly200x32", 200, 32, 0, false, false, {6, 19, 80, 879}, 3.2},
        EstimateCase{"ClockOnPageOne", 128, 64, 0, true, false, {6, 19, 119, 1103, 86}, 3.7},
        EstimateCase{"ClockOnPageTwoIsListedOnly", 128, 64, 0, false, true, {6, 19, 119, 1103}, 3.2},
        EstimateCase{"Wide1024x256", 1024, 256, 0, false, false,
                     [] {
                       std::vector<int> f{6, 19, 41 + 39 * 32};
                       f.insert(f.end(), 32, 79 + 4 * 256);
                       return f;
                     }(),
                     2.7 + 32 * 0.5}),
    ByName());

class VariablesEstimate : public DownloadTest {};

TEST_F(VariablesEstimate, TwoTableHalvesAndOneFrameperLabelPage) {
  add("数值变量1", 1, 0, 0, 48, 16, "7001" "1" "0064" "0000");
  EXPECT_EQ(estimateDownload(project, DownloadKind::Variables, LinkSettings{})->frames, 2);
  // Label variables of 2 and 1 pages.
  add("标签变量1", 1, 0, 20, 48, 16, "8102" "00C8" "01" + QByteArray(1024, 'L'));
  add("标签变量2", 1, 0, 40, 48, 16, "8102" "00C9" "00" + QByteArray(512, 'M'));
  const auto estimate = estimateDownload(project, DownloadKind::Variables, LinkSettings{});
  ASSERT_TRUE(estimate);
  EXPECT_EQ(estimate->frames, 5);
  EXPECT_EQ(estimate->bytes, 5 * 518);
  EXPECT_NEAR(estimate->seconds, 5 * (0.5 + pacing({518})), 0.002);

  // On a serial line each byte also takes ten bits at 19200 baud.
  const auto serial = estimateDownload(project, DownloadKind::Variables, serialLink());
  ASSERT_TRUE(serial);
  EXPECT_EQ(serial->bytes, estimate->bytes);
  EXPECT_NEAR(serial->seconds - estimate->seconds, 5 * 518 * 10 / 19200.0, 0.002);

  // Fast replies leave only the pacing.
  const auto fast = estimateDownload(project, DownloadKind::Variables, fastLink());
  ASSERT_TRUE(fast);
  EXPECT_EQ(fast->frames, 5);
  EXPECT_NEAR(fast->seconds, 5 * pacing({518}), 0.002);
}

TEST_F(VariablesEstimate, RefusedProjectHasNoEstimateAndSaysWhy) {
  QString refusal;
  EXPECT_FALSE(estimateDownload(project, DownloadKind::Variables, LinkSettings{}, &refusal));
  EXPECT_EQ(refusal, QStringLiteral("项目无内容"));
  EXPECT_EQ(script.opens, 0);
}

TEST(EstimateText, ShowsFramesBytesAndSeconds) {
  EXPECT_EQ(estimateText({35, 38621, 20.63}), QStringLiteral("预计 35 帧，38621 字节，约 20.6 秒"));
}

}  // namespace
