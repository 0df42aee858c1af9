// Card replies through the confirmed exchange: every read of the link takes
// its next reply from the bytes, while the serial configuration is read and
// written, the clock is set and both downloads run.
#include <fuzzer/FuzzedDataProvider.h>

#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "app/editor.h"
#include "base/gbk.h"
#include "base/text_file.h"
#include "fuzz_support.h"
#include "link/card_config.h"
#include "link/download_fixed.h"
#include "link/download_variables.h"
#include "link/tpicform.h"

namespace {

class ReplyLink : public Link {
 public:
  ReplyLink(FuzzedDataProvider& replies, bool serial) : replies_(replies), serial_(serial) {}
  QString open() override { return replies_.ConsumeBool() ? QString() : QStringLiteral("无法打开"); }
  void close() override {}
  bool write(const quint8*, int) override { return true; }
  int read(quint8* into, int capacity) override {
    const std::string reply = replies_.ConsumeRandomLengthString(static_cast<size_t>(capacity));
    const size_t n = std::min(reply.size(), static_cast<size_t>(capacity));
    std::memcpy(into, reply.data(), n);
    return static_cast<int>(n);
  }
  // Whether a reply has come is the input's to say, as is what it holds.
  bool waitForBytes(int) override { return replies_.ConsumeBool(); }
  bool serial() const override { return serial_; }
  bool datagrams() const override { return false; }

 private:
  FuzzedDataProvider& replies_;
  bool serial_;
};

// A page-1 text, a time field and one variable of each kind.
const QStringList kProject = {
    "1,64,32,1,1",
    "1", "字符1", "0", "0", "32", "16", "AB", "1000",
    "1", "时间1", "0", "16", "48", "16", "12:00", "4000000100010000",
    "1", "数值变量1", "32", "0", "32", "16", "123", "7101400A000100000",
    "1", "字符变量1", "0", "0", "32", "16", "ABC", "6101000B0001",
    "1", "标签变量1", "0", "0", "32", "16", "Lab1", "81010100C00010",
};

Editor& project(fuzz::SilentOperator& op) {
  static Editor editor(op);
  static const bool loaded = [] {
    QList<QByteArray> lines;
    for (const QString& line : kProject) lines.append(gbk::encode(line));
    editor.startUp(fuzz::programFolder());
    editor.projectPath = fuzz::programFolder() + QStringLiteral("prg/absent.prg");
    editor.lineBuffer = lines;
    return editor.load();
  }();
  FUZZ_CHECK(loaded);
  return editor;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::startQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider replies(data, size);
  static fuzz::SilentOperator projectOp;
  const Editor& editor = project(projectOp);
  fuzz::SilentOperator op;
  fuzz::InstantClock clock;
  LinkSettings settings;
  const bool serial = replies.ConsumeBool();
  settings.type = serial ? 2 : 0;
  settings.fast = replies.ConsumeBool();
  TpicForm pic(settings, op, clock);
  pic.setLinkFactory([&replies, serial](const LinkSettings&, const LinkPorts&) {
    return std::make_unique<ReplyLink>(replies, serial);
  });

  if (const auto config = readSerialConfig(pic)) {
    FUZZ_CHECK(config->id >= 0 && config->id <= 255);
    FUZZ_CHECK(config->baud >= 0 && config->baud <= 4);
  }
  writeSerialConfig(pic, QStringLiteral("300"), 4, 2);
  pic.loadtimeClick();
  const DownloadProject p = downloadProjectOf(editor.canvas, editor.pageCount);
  downloadFixed(pic, p);
  downloadVariables(pic, p);
  FUZZ_CHECK(!pic.isOpen());
  return 0;
}
