#include "link/download_variables.h"

#include <iterator>
#include <utility>
#include <vector>

#include "base/code_fields.h"
#include "base/operator.h"
#include "link/frames.h"
#include "link/tpicform.h"

namespace {

constexpr int kTableSize = 1024;
constexpr int kHalf = 512;
constexpr int kLabelPageSize = 512;
constexpr int kHighestNumber = 90;
constexpr int kAreaYOffset = 32;
constexpr int kTableHead = 12;  // the count byte, 0 and ten zeros
constexpr int kRecordSize = 12;
constexpr size_t kMostRecords = (kTableSize - kTableHead - 1) / kRecordSize;  // 84

// Character width in pixels by size digit; 8 (and anything outside the
// table) has no width, and such a field holds no characters.
int charWidthOf(int sizeDigit) {
  static const int widths[] = {6, 8, 12, 16, 24, 32, 40, 48, 0};
  return sizeDigit >= 0 && sizeDigit < int(std::size(widths)) ? widths[sizeDigit] : 0;
}

void appendWord(QByteArray& t, int v) {
  t.append(static_cast<char>((v >> 8) & 0xFF));
  t.append(static_cast<char>(v & 0xFF));
}

enum class VariableKind { Numeric, Character, Label };

// The two counters that run through all three groups of records.
struct Counters {
  int slot = 1;       // register slot: values numbered word by word
  int labelBase = 1;  // label pages numbered over all label variables
};

void appendRecord(QByteArray& t, const Tobj& m, VariableKind kind, Counters& c) {
  const int widthOfChar = charWidthOf(codeDigit(m, 4));
  int registerAddress = 0, fourth = 0, softElement = 0, slotAdvance = 1;
  switch (kind) {
    case VariableKind::Numeric: {
      const int format = codeDigit(m, 5);
      registerAddress = codefield::asPresent(m.code, 6, 9);
      fourth = format;
      softElement = codefield::asPresent(m.code, 10, 13) / 256;
      slotAdvance = (format & 3) == 1 ? 1 : 2;
      break;
    }
    case VariableKind::Character: {
      const int registers = ((codefield::asPresent(m.code, 9, 12) & 0xFF) + 1) / 2;
      registerAddress = codefield::asPresent(m.code, 5, 8);
      fourth = registers;
      softElement = codefield::asPresent(m.code, 9, 12) / 256;
      slotAdvance = registers;
      break;
    }
    case VariableKind::Label:
      registerAddress = codefield::asPresent(m.code, 5, 8);
      fourth = c.labelBase;
      softElement = codefield::asPresent(m.code, 9, 10) / 16;
      break;
  }
  t.append(static_cast<char>((codeDigit(m, 1) - 5) * 16 + codeDigit(m, 2) + 1));
  t.append(static_cast<char>((codeDigit(m, 3) + 1) * 16 + codeDigit(m, 4)));
  appendWord(t, registerAddress);
  t.append(static_cast<char>(fourth));
  t.append(static_cast<char>(widthOfChar > 0 ? m.width / widthOfChar : 0));
  appendWord(t, m.x);
  appendWord(t, m.y + kAreaYOffset);
  appendWord(t, softElement * 1000 + c.slot);
  c.slot = (c.slot + slotAdvance) & 0xFFFF;
  if (kind == VariableKind::Label) c.labelBase += labelPagesOf(m);
}

// The variables that get a record, in table order: numeric, then character,
// then label variables, each by number 1..90.
std::vector<std::pair<VariableKind, const Tobj*>> tableRecords(const DownloadProject& p) {
  static const std::pair<VariableKind, const char*> groups[] = {
      {VariableKind::Numeric, "数值变量"},
      {VariableKind::Character, "字符变量"},
      {VariableKind::Label, "标签变量"},
  };
  std::vector<std::pair<VariableKind, const Tobj*>> records;
  for (const auto& [kind, prefix] : groups)
    for (int n = 1; n <= kHighestNumber; ++n)
      if (const Tobj* m = findNumbered(p, prefix, n)) records.emplace_back(kind, m);
  return records;
}

// The table's 1024 bytes hold its head, the records and their closing 0. A
// record past the 84th would reach the card cut or not at all, and the
// download would still look successful.
bool checkRecordCount(const DownloadProject& p, Operator& op) {
  if (tableRecords(p).size() <= kMostRecords) return true;
  op.message(QStringLiteral("变量总量超过84个"), kErrorCaption);
  return false;
}

}  // namespace

QByteArray variableTable(const DownloadProject& p) {
  int variables = 0;
  for (const Tobj* m : p.materials)
    if (m && m->kind() > '5') ++variables;
  QByteArray t;
  t.append(static_cast<char>(variables & 0xFF));
  t.append(QByteArray(11, '\0'));
  Counters counters;
  for (const auto& [kind, m] : tableRecords(p)) appendRecord(t, *m, kind, counters);
  t.append('\0');
  // Only 1024 bytes travel: later records are cut, the rest is zeros.
  if (t.size() > kTableSize) t.truncate(kTableSize);
  t.append(QByteArray(kTableSize - t.size(), '\0'));
  return t;
}

bool downloadVariables(TpicForm& pic, const DownloadProject& p) {
  Operator& op = pic.op();
  DownloadProgress progress(op);
  const auto stop = [&] {
    endDownload(pic, progress);
    return false;
  };
  if (!checkProject(p, op) || !checkRecordCount(p, op)) return stop();
  const std::vector<const Tobj*> labels = labelVariables(p);

  pic.openClick();
  if (!pic.isOpen()) return stop();
  progress.show(QStringLiteral("正在准备下载..."), 5);

  // The table stays apart from the send buffer, so the CRC appended behind
  // the first half cannot overwrite the start of the second.
  const QByteArray table = variableTable(p);
  SendBuffer& buf = pic.sendBuffer();

  progress.show(QStringLiteral("正在下载变量1"), 5);
  if (!buildTableBlock(buf, 1, table.left(kHalf))) return stop();
  if (pic.exchange(buf.position(), QStringLiteral("变量1")) < 3) return stop();

  progress.show(QStringLiteral("正在下载变量2"), 5);
  if (!buildTableBlock(buf, 2, table.mid(kHalf, kHalf))) return stop();
  if (pic.exchange(buf.position(), QStringLiteral("变量2")) < 3) return stop();

  progress.show(QStringLiteral("正在准备下载标签"), 5);
  int labelPage = 0;
  for (size_t j = 0; j < labels.size(); ++j) {
    const Tobj& m = *labels[j];
    const QByteArray block = m.code.mid(10);
    const QString failureLabel = QStringLiteral("标签") + QString::number(j + 1);
    for (int page = 0; page < labelPagesOf(m); ++page) {
      ++labelPage;
      // A block shorter than its pages is made up with zeros.
      if (!buildTableBlock(buf, labelPage + 2, block.mid(page * kLabelPageSize, kLabelPageSize)))
        return stop();
      if (pic.exchange(buf.position(), failureLabel) < 3) return stop();
    }
  }

  progress.set(10);
  progress.set(100);
  endDownload(pic, progress);
  return true;
}
