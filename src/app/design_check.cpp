/*
 * Checks each material against the sign, its own box and its picture file, then compares register
 * ranges pairwise and looks for pages with no material. Every extent check draws a copy at zoom 1
 * and measures its lit dots with litExtent. A variable is measured on several candidate worst-case
 * texts, and the widest of them is reported. All checks append to one shared vector, which is then
 * sorted by page.
 */
#include "app/design_check.h"

#include <QFileInfo>

#include <algorithm>

#include "base/gbk.h"
#include "app/register_csv.h"
#include "app/register_values.h"
#include "app/value_preview.h"
#include "app/variable_table.h"
#include "materials/bitmap_file.h"
#include "materials/renderer.h"

namespace {

// Candidates for the widest characters: a full-width double-byte character,
// and the widest letters, which in a proportional face may take more room per
// byte than that.
const char* const kWideDoubleByte = "国";
const char* const kWideSingleBytes[] = {"W", "M"};

const QString kBox = QStringLiteral("素材框");

QString quoted(const QByteArray& gbkText) { return QStringLiteral("“%1”").arg(gbk::decode(gbkText)); }

// A text drawn at zoom 1 in a material's colour, face and size.
QImage drawnText(const Tobj& m, const QByteArray& text) {
  // Setting the first code character to '1' draws any kind as kind '1'; code characters 1 to 3 are
  // kept, the rest are dropped, and m itself is never touched.
  Tobj copy;
  copy.code = '1' + m.code.mid(1, 3);
  copy.content = text;
  copy.width = m.width;
  copy.height = m.height;
  // At zoom 1 the image size is in sign dots, the same unit as the m.width and m.height it is
  // compared with.
  renderMaterial(copy, RenderContext{1, 1, QString()});
  return copy.image;
}

// The text among the candidates that needs the most room, and that room.
struct Widest {
  QByteArray text;
  QSize extent;
};
Widest widestOf(const Tobj& m, const std::vector<QByteArray>& candidates) {
  // Width starts at -1, so the first candidate wins even with no lit dots. Height is the tallest
  // of all candidates: widths 30 and 25 with heights 12 and 16 report the first text at 30 by 16.
  Widest widest{{}, QSize(-1, 0)};
  int height = 0;
  for (const QByteArray& text : candidates) {
    const QSize extent = litExtent(drawnText(m, text));
    if (extent.width() > widest.extent.width()) widest = {text, extent};
    height = std::max(height, extent.height());
  }
  widest.extent.setHeight(height);
  return widest;
}

// The worst case a variable can show, with its description; empty when it shows nothing.
std::vector<QByteArray> worstCases(const Tobj& m, QString* description) {
  switch (m.kind()) {
    case '6': {
      const auto b = registerBinding(m);
      // A material with no register binding counts as zero bytes, which gives no candidates and so
      // no check.
      const int bytes = b ? b->bytes : 0;
      *description = QStringLiteral("%1 字节最宽的字符").arg(bytes);
      if (bytes == 0) return {};
      QByteArray doubleBytes;
      // One wide double-byte character is added for each whole pair of bytes, and a letter for an
      // odd byte. So 5 bytes give 国国W, WWWWW, 国国M and MMMMM as the four candidates.
      for (int i = 0; i + 1 < bytes; i += 2) doubleBytes += gbk::encode(QString::fromUtf8(kWideDoubleByte));
      std::vector<QByteArray> texts;
      for (const char* letter : kWideSingleBytes) {
        texts.push_back(doubleBytes + (bytes % 2 ? letter : ""));
        texts.push_back(QByteArray(bytes, letter[0]));
      }
      return texts;
    }
    case '7':
      *description = QStringLiteral("最宽的数值");
      return widestNumbers(m);
    case '8': {
      std::vector<QByteArray> labels;
      for (const OptionRow& option : labelOptions(m)) {
        // Empty labels are skipped; when none are left, the material gets no extent check.
        if (!option.label.isEmpty()) labels.push_back(option.label);
      }
      *description = QStringLiteral("最长的标签");
      return labels;
    }
  }
  return {};
}

// One finding for each edge of the room that the extent passes: "<subject>超出<room>右边 n 点".
void addEdgeFindings(std::vector<Finding>& out, FindingKind kind, const Tobj& m, const QString& subject,
                     const QString& roomName, QSize extent, QSize room) {
  // A finding is made only when the extent passes the room: an extent of 40 by 16 in a 32 by 16
  // box gives one finding, 8 dots to the right.
  const int right = extent.width() - room.width();
  const int below = extent.height() - room.height();
  const QString what = subject + QStringLiteral("超出") + roomName + QStringLiteral("%1边 %2 点");
  if (right > 0) out.push_back({kind, m.name, m.page, what.arg(QStringLiteral("右")).arg(right), right});
  if (below > 0) out.push_back({kind, m.name, m.page, what.arg(QStringLiteral("下")).arg(below), below});
}

void checkExtent(std::vector<Finding>& out, const Tobj& m) {
  if (m.code.size() < 4) return;
  const QSize box(m.width, m.height);
  const char kind = m.kind();
  if (kind == '1' || kind == '4') {
    // Kinds '1' and '4' are drawn with their own content on a copy, because m is const.
    Tobj copy = m;
    renderMaterial(copy, RenderContext{1, 1, QString()});
    addEdgeFindings(out, FindingKind::TextCut, m, QStringLiteral("文字%1").arg(quoted(m.content)),
                    kBox, litExtent(copy.image), box);
    return;
  }
  QString description;
  const std::vector<QByteArray> cases = worstCases(m, &description);
  if (cases.empty()) return;
  const Widest widest = widestOf(m, cases);
  addEdgeFindings(out, FindingKind::Overflow, m,
                  description + quoted(widest.text), kBox,
                  widest.extent, box);
}

void checkSign(std::vector<Finding>& out, const Tobj& m, const DownloadProject& p) {
  // The room is the sign and the extent is the box's far corner. A box at x 120 that is 20 wide,
  // on a 128-dot sign, is 12 dots past the right edge; boxes past the left or top edge are not
  // measured here.
  addEdgeFindings(out, FindingKind::OutsideSign, m, kBox, QStringLiteral("显示屏"),
                  QSize(m.x + m.width, m.y + m.height), QSize(p.signWidth, p.signHeight));
}

void checkPicture(std::vector<Finding>& out, const Tobj& m, const DownloadProject& p) {
  if (m.kind() != '3') return;
  QString what;
  if (m.content.isEmpty()) {
    what = QStringLiteral("没有选择图片文件");
  } else {
    QString folder = p.pictureFolder;
    if (!folder.isEmpty() && !folder.endsWith('/') && !folder.endsWith('\\')) folder += '/';
    const QString path = folder + gbk::decode(m.content);
    // A missing file and a file that readBitmap cannot read are reported differently, and only the
    // first failure is reported.
    if (!QFileInfo(path).isFile()) what = QStringLiteral("图片文件%1不存在").arg(quoted(m.content));
    else if (readBitmap(path).isNull()) what = QStringLiteral("图片文件%1无法读取").arg(quoted(m.content));
  }
  if (!what.isEmpty()) out.push_back({FindingKind::MissingPicture, m.name, m.page, what, std::nullopt});
}

QString registerName(const RegisterBinding& b, int address) {
  return (b.element ? elementLetter(*b.element) : QString()) + QString::number(address);
}

void checkSharedRegisters(std::vector<Finding>& out, const DownloadProject& p) {
  struct Bound {
    const Tobj* m;
    RegisterBinding b;
  };
  std::vector<Bound> bound;
  for (const Tobj* m : vartable::listedMaterials(p.materials)) {
    const auto b = registerBinding(*m);
    // Only listed materials that have an element and a positive count take part.
    if (b && b->element && b->count > 0) bound.push_back({m, *b});
  }
  // Each pair is compared once, and the finding goes to the later material, naming the earlier
  // one.
  for (size_t j = 1; j < bound.size(); ++j) {
    for (size_t i = 0; i < j; ++i) {
      const RegisterBinding& a = bound[i].b;
      const RegisterBinding& b = bound[j].b;
      if (a.element != b.element) continue;
      const int first = std::max(a.address, b.address);
      // A range runs from address for count registers. Address 10 with count 4 and address 12 with
      // count 5 overlap at 12 to 13, shown as 12~13 after the element letter.
      const int last = std::min(a.address + a.count, b.address + b.count) - 1;
      if (first > last) continue;
      QString registers = registerName(b, first);
      if (last > first) registers += '~' + registerName(b, last);
      out.push_back({FindingKind::SharedRegister, bound[j].m->name, bound[j].m->page,
                     QStringLiteral("与 %1 共用 %2").arg(gbk::decode(bound[i].m->name), registers),
                     std::nullopt});
    }
  }
}

}  // namespace

const char* findingKindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::Overflow: return "overflow";
    case FindingKind::TextCut: return "text-cut";
    case FindingKind::SharedRegister: return "shared-register";
    case FindingKind::OutsideSign: return "outside-sign";
    case FindingKind::MissingPicture: return "missing-picture";
    case FindingKind::EmptyPage: return "empty-page";
  }
  return "";
}

QString findingKindCaption(FindingKind kind) {
  switch (kind) {
    case FindingKind::Overflow: return QStringLiteral("变量超出");
    case FindingKind::TextCut: return QStringLiteral("文字被截");
    case FindingKind::SharedRegister: return QStringLiteral("寄存器共用");
    case FindingKind::OutsideSign: return QStringLiteral("超出显示屏");
    case FindingKind::MissingPicture: return QStringLiteral("图片缺失");
    case FindingKind::EmptyPage: return QStringLiteral("空显示页");
  }
  return {};
}

QSize litExtent(const QImage& image) {
  int right = 0, bottom = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // A dot counts as lit when any of its red, green or blue bits is set; alpha is ignored.
      if ((image.pixel(x, y) & 0x00FFFFFFu) == 0) continue;
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  // Measured from the corner, so a single lit dot at (5, 2) gives 6 by 3, and an image with no lit
  // dot gives 0 by 0.
  return QSize(right, bottom);
}

std::vector<Finding> checkDesign(const DownloadProject& p) {
  std::vector<Finding> out;
  for (const Tobj* m : p.materials) {
    if (!m) continue;
    checkSign(out, *m, p);
    checkExtent(out, *m);
    checkPicture(out, *m, p);
  }
  checkSharedRegisters(out, p);
  for (int page = 1; page <= p.pageCount; ++page) {
    const bool used = std::any_of(p.materials.begin(), p.materials.end(),
                                  [page](const Tobj* m) { return m && m->page == page; });
    if (!used) out.push_back({FindingKind::EmptyPage, {}, page, QStringLiteral("显示页 %1 没有素材").arg(page), std::nullopt});
  }
  // The sort is stable, so within a page findings keep the order they were added: for each
  // material the sign, extent and picture checks, then shared registers, then empty pages.
  std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) { return a.page < b.page; });
  return out;
}
