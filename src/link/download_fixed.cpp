#include "link/download_fixed.h"

#include "base/code_fields.h"
#include "base/gbk.h"
#include "base/operator.h"
#include "link/frames.h"
#include "link/tpicform.h"
#include "materials/image_bound.h"
#include "materials/page_image.h"

namespace {

constexpr int kAreaYOffset = 32;
constexpr int kBoardReplyLength = 38;
constexpr int kPlanePixels = 8192;
constexpr int kHighestSign = 1024;
constexpr int kTimeNumberDigits = 5;
constexpr int kPrefixBytes = 4;  // "时间" in GBK

// The page is cut into blocks of C byte columns so that one plane of a block
// holds at most 8192 pixels: B full blocks and one of R columns when R > 0.
struct BlockLayout {
  int columns = 0;    // C
  int fullBlocks = 0; // B
  int remainder = 0;  // R
};

BlockLayout layoutOf(int signWidth, int signHeight) {
  BlockLayout l;
  const int byteColumns = signWidth / 8;
  l.columns = (kPlanePixels / signHeight) / 8;
  l.fullBlocks = byteColumns / l.columns;
  l.remainder = byteColumns % l.columns;
  return l;
}

bool isTimeMaterial(const Tobj& m) { return m.kind() == '4'; }

QByteArray clockIdOf(const Tobj& m) { return clockAreaId(m.name.mid(kPrefixBytes)); }

// The project list: the image blocks of page 1, then every time material of
// any page. Only what is sent is listed, so the frame's lengths always agree
// with its records whatever the page count.
QList<AreaRecord> projectAreas(const DownloadProject& p, const BlockLayout& l) {
  QList<AreaRecord> areas;
  for (int k = 0; k < l.fullBlocks; ++k)
    areas.append({imageAreaId(1, k), '8', k * l.columns * 8, kAreaYOffset, l.columns * 8, p.signHeight});
  if (l.remainder > 0)
    areas.append({imageAreaId(1, l.fullBlocks), '8', l.fullBlocks * l.columns * 8, kAreaYOffset,
                  l.remainder * 8, p.signHeight});
  for (const Tobj* m : p.materials)
    if (m && isTimeMaterial(*m))
      areas.append({clockIdOf(*m), '1', m->x, m->y + kAreaYOffset, m->width, m->height});
  return areas;
}

// Refusals of what the card's frames cannot carry, before the link is opened.
bool checkLayout(const DownloadProject& p, const QList<AreaRecord>& areas, Operator& op) {
  for (const Tobj* m : p.materials) {
    if (m && isTimeMaterial(*m) && m->name.size() - kPrefixBytes > kTimeNumberDigits) {
      op.message(QStringLiteral("时间素材的编号超过5位：") + gbk::decode(m->name), kErrorCaption);
      return false;
    }
  }
  SendBuffer scratch;
  if (!buildProjectList(scratch, areas)) {
    op.message(QStringLiteral("显示区域超出控制卡的范围"), kErrorCaption);
    return false;
  }
  return true;
}

}  // namespace

std::array<quint8, 7> clockBytes(const Tobj& m) {
  const int colour = codeDigit(m, 2) + 1;
  return {static_cast<quint8>(codefield::asPresent(m.code, 5, 8) + 1),
          static_cast<quint8>(codefield::asPresent(m.code, 9, 12) + 1),
          0x80,
          0x80,
          static_cast<quint8>(colour * 17),
          static_cast<quint8>((codeDigit(m, 3) + 1) * 16 + codeDigit(m, 4)),
          0x00};
}

bool downloadFixed(TpicForm& pic, const DownloadProject& p) {
  Operator& op = pic.op();
  DownloadProgress progress(op);
  const auto stop = [&] {
    endDownload(pic, progress);
    return false;
  };
  const auto failed = [&](const char* text, const QString& caption) {
    op.message(QString::fromUtf8(text), caption);
    return stop();
  };

  if (!checkProject(p, op)) return stop();
  // A taller sign leaves no room for a single byte column in a block.
  if (p.signHeight < 1 || p.signHeight > kHighestSign)
    return failed("显示屏高度必须在1到1024之间", kErrorCaption);
  if (!withinImageBound(p.signWidth, p.signHeight))
    return failed("显示屏太大，无法生成界面图像", kErrorCaption);
  const BlockLayout layout = layoutOf(p.signWidth, p.signHeight);
  const QList<AreaRecord> areas = projectAreas(p, layout);
  if (!checkLayout(p, areas, op)) return stop();

  pic.openClick();
  if (!pic.isOpen()) return stop();
  progress.show(QStringLiteral("正在连接控制卡"), 5);
  progress.set(10);

  SendBuffer& buf = pic.sendBuffer();
  buildPreamble(buf);
  pic.rawSend(buf.position());
  pic.clock().sleep(500);

  buildBoardQuery(buf);
  pic.rawSend(buf.position());
  if (pic.rawReceive() != kBoardReplyLength) return failed("与显示板通信失败", kErrorCaption);

  buildProjectList(buf, areas);
  pic.rawSend(buf.position());
  pic.clock().sleep(1000);
  if (pic.rawReceive() < 3) return failed("项目列表下载不成功，重新再试", kCardErrorCaption);

  progress.show(QStringLiteral("正在下载界面1"), 15);
  RenderContext ctx;
  ctx.colourType = p.colourType;
  ctx.pictureFolder = p.pictureFolder;
  // The materials are rendered once; every block reads the same pixels.
  const QImage page = composeFixedPage(p.materials, p.signWidth, p.signHeight, ctx);
  const int planes = p.colourPlanes();

  const int step = layout.fullBlocks > 0 ? 60 / layout.fullBlocks : 0;
  for (int k = 0; k < layout.fullBlocks; ++k) {
    const QByteArray data = packBlock(page, k * layout.columns, layout.columns, p.signHeight, planes);
    if (!buildImageBlock(buf, imageAreaId(1, k), planes, data)) return stop();
    pic.rawSend(buf.position());
    if (pic.rawReceive() < 3) return failed("项目内容1下载不成功，重新再试", kCardErrorCaption);
    progress.show(QStringLiteral("正在下载界面") + QString::number(k + 2), progress.value() + step);
  }
  if (layout.remainder > 0) {
    const int first = layout.fullBlocks * layout.columns;
    const QByteArray data = packBlock(page, first, layout.remainder, p.signHeight, planes);
    if (!buildImageBlock(buf, imageAreaId(1, layout.fullBlocks), planes, data)) return stop();
    pic.rawSend(buf.position());
    if (pic.rawReceive() < 3) return failed("项目内容2下载不成功，重新再试", kCardErrorCaption);
  }
  progress.set(80);

  for (const Tobj* m : p.materials) {
    if (!m || m->page != 1 || !isTimeMaterial(*m)) continue;
    if (!buildClockArea(buf, clockIdOf(*m), planes, clockBytes(*m))) return stop();
    pic.rawSend(buf.position());
    if (pic.rawReceive() < 3) return failed("项目内容3下载不成功，重新再试", kCardErrorCaption);
  }

  progress.set(90);
  progress.set(100);
  pic.clock().sleep(200);
  endDownload(pic, progress);
  return true;
}
