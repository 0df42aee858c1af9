/*
 * Gathers what both downloads read from the canvas, finds numbered materials by their GBK-encoded
 * names, and makes the checks shared before the link opens. checkProject builds on labelVariables
 * and labelPagesOf, so the label total counts only the 标签变量1..90 that exist. DownloadProgress
 * keeps the last label so that set() can move the bar alone, and endDownload resets the bar and
 * closes the link.
 */
#include "link/download_project.h"

#include "base/code_fields.h"
#include "base/gbk.h"
#include "base/operator.h"
#include "link/tpicform.h"
#include "materials/canvas.h"

namespace {
constexpr int kHighestNumber = 90;
constexpr int kMostLabelPages = 64;
}  // namespace

DownloadProject downloadProjectOf(const Canvas& canvas, int pageCount) {
  DownloadProject p;
  p.signWidth = canvas.signWidth;
  p.signHeight = canvas.signHeight;
  p.colourType = canvas.colourType;
  p.pageCount = pageCount;
  p.pictureFolder = canvas.pictureFolder;
  p.materials = canvas.stackingOrder();
  return p;
}

// Names are compared as GBK bytes, so prefix and number are encoded once before the scan; null
// entries are skipped and the first match in stacking order wins.
const Tobj* findNumbered(const DownloadProject& p, const char* prefix, int number) {
  const QByteArray name = gbk::encode(QString::fromUtf8(prefix) + QString::number(number));
  for (const Tobj* m : p.materials)
    if (m && m->name == name) return m;
  return nullptr;
}

std::vector<const Tobj*> labelVariables(const DownloadProject& p) {
  std::vector<const Tobj*> found;
  for (int i = 1; i <= kHighestNumber; ++i)
    if (const Tobj* m = findNumbered(p, "标签变量", i)) found.push_back(m);
  return found;
}

int labelPagesOf(const Tobj& m) { return (codefield::asPresent(m.code, 9, 10) & 15) + 1; }

bool checkProject(const DownloadProject& p, Operator& op) {
  if (p.materials.empty()) {
    op.message(QStringLiteral("项目无内容"), kErrorCaption);
    return false;
  }
  // Pages run 1..pageCount; with a pageCount of 0 or less no page is checked.
  for (int page = 1; page <= p.pageCount; ++page) {
    bool used = false;
    for (const Tobj* m : p.materials) used = used || (m && m->page == page);
    if (!used) {
      op.message(QStringLiteral("有空的显示页"), kErrorCaption);
      return false;
    }
  }
  int labelPages = 0;
  // Example: two label variables whose fields read 0x03 and 0x1F give (3 + 1) + (15 + 1) = 20
  // pages.
  for (const Tobj* m : labelVariables(p)) labelPages += labelPagesOf(*m);
  if (labelPages > kMostLabelPages) {
    op.message(QStringLiteral("标签总量超大"), kErrorCaption);
    return false;
  }
  return true;
}

DownloadProgress::DownloadProgress(Operator& op)
    : op_(op), text_(QStringLiteral("正在连接控制卡")) {}

void DownloadProgress::show(const QString& text, int percent) {
  text_ = text;
  set(percent);
}

void DownloadProgress::set(int percent) {
  percent_ = percent;
  op_.progress(text_, percent_);
}

void endDownload(TpicForm& pic, DownloadProgress& progress) {
  progress.set(0);
  pic.closeClick();
}
