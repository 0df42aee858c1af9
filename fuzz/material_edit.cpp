// One material through the render, the content dialog and the variable
// export: a material made from the bytes is drawn, filled into the content
// dialog's fields, changed by what the bytes type there, confirmed, drawn
// again and listed in the variable table.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "app/variable_table.h"
#include "fuzz_support.h"
#include "materials/material.h"
#include "materials/renderer.h"
#include "properties/content_dialog.h"

namespace {

QByteArray bytesOf(FuzzedDataProvider& in, size_t most) {
  const std::string s = in.ConsumeRandomLengthString(most);
  return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// What the person types into the fields of every tab.
void type(FuzzedDataProvider& in, ContentFields& f) {
  f.locked = in.ConsumeBool();
  f.text = bytesOf(in, 40);
  f.table.columns = bytesOf(in, 40);
  f.table.rows = bytesOf(in, 40);
  f.time.type = in.ConsumeIntegralInRange(-2, 20);
  f.time.format = in.ConsumeIntegralInRange(-2, 20);
  f.character.address = bytesOf(in, 8);
  f.character.byteCount = bytesOf(in, 8);
  f.character.softElement = in.ConsumeIntegralInRange(-2, 10);
  f.numeric.numberType = in.ConsumeIntegralInRange(-2, 10);
  f.numeric.alignment = in.ConsumeIntegralInRange(-2, 3);
  f.numeric.decimals = in.ConsumeIntegralInRange(-2, 10);
  f.numeric.address = bytesOf(in, 8);
  f.label.countIndex = in.ConsumeIntegralInRange(-2, 20);
  f.label.address = bytesOf(in, 8);
  f.label.options.resize(in.ConsumeIntegralInRange(0, 20));
  for (OptionRow& row : f.label.options) {
    row.label = bytesOf(in, 20);
    row.colour = bytesOf(in, 2);
  }
  f.border.side = in.ConsumeIntegralInRange(-2, 5);
  f.border.style = in.ConsumeIntegralInRange(-2, 5);
  f.border.address = bytesOf(in, 8);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::startQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Tobj m;
  static const char* const kNames[] = {"字符1", "表格1", "图片1", "时间1", "字符变量1",
                                       "数值变量1", "标签变量1", "动态边框1"};
  m.name = gbk::encode(QString::fromUtf8(kNames[in.ConsumeIntegralInRange<size_t>(0, 7)]));
  m.lock = in.ConsumeIntegralInRange(0, 3);
  m.x = in.ConsumeIntegralInRange(0, 300);
  m.y = in.ConsumeIntegralInRange(0, 300);
  // Sizes past the image bound are the project reader's target; here they
  // would only slow every run down.
  m.width = in.ConsumeIntegralInRange(0, 600);
  m.height = in.ConsumeIntegralInRange(0, 600);
  m.code = bytesOf(in, 300);
  m.content = bytesOf(in, 300);
  RenderContext ctx{in.ConsumeIntegralInRange(1, 5), in.ConsumeIntegralInRange(0, 1),
                    fuzz::programFolder() + QStringLiteral("bmp/")};
  m.box = placementBox(m.x, m.y, m.width, m.height, ctx.zoom);
  renderMaterial(m, ctx);

  ContentFields fields;
  const int tab = content::fill(m, fields);
  if (tab >= 0) {
    type(in, fields);
    content::confirm(m, fields, tab);
    renderMaterial(m, ctx);
  }
  const std::vector<vartable::Row> rows = vartable::rows({&m});
  FUZZ_CHECK(rows.size() <= 1);
  const QList<QByteArray> lines = vartable::exportLines(rows, vartable::initialWidths());
  FUZZ_CHECK(lines.size() == static_cast<qsizetype>(rows.size()) + 2);
  return 0;
}
