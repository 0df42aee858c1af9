// The bitmap reader and the stretch: the bytes are a picture file in bmp/,
// read, stretched onto a few target sizes, and drawn by a picture material.
#include <QFile>

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "materials/bitmap_file.h"
#include "materials/bitmap_stretch.h"
#include "materials/material.h"
#include "materials/renderer.h"

// Qt is started once, before any input arrives.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::startQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input is written under bmp/ in the program folder, so the picture material named
  // "input.bmp" below reads the same bytes.
  const QString path = fuzz::programFolder() + QStringLiteral("bmp/input.bmp");
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  const QImage picture = readBitmap(path);
  if (!picture.isNull()) {
    FUZZ_CHECK(picture.format() == QImage::Format_RGB32);
    // The fourth target comes from the picture and is capped at 512; a 300 × 200 picture gives 512
    // × 203.
    const QSize targets[] = {{1, 1}, {7, 5}, {64, 32},
                             {qMin(picture.width() * 2 + 1, 512), qMin(picture.height() + 3, 512)}};
    for (const QSize& t : targets) {
      const QImage stretched = stretchAnd(picture, t.width(), t.height());
      // Every stretch must produce exactly the requested size.
      FUZZ_CHECK(stretched.size() == t);
    }
  }
  // The picture material is drawn even when the file could not be read; size, zoom and the second
  // context field all derive from the input length, so 100 bytes give 4 × 40 at zoom 1 with 0.
  Tobj m;
  m.code = "30000000";
  m.content = "input.bmp";
  m.width = static_cast<int>(size % 97) + 1;
  m.height = static_cast<int>(size % 61) + 1;
  m.box = placementBox(0, 0, m.width, m.height, 1);
  renderMaterial(m, RenderContext{static_cast<int>(size % 5) + 1, static_cast<int>(size % 2),
                                  fuzz::programFolder() + QStringLiteral("bmp/")});
  return 0;
}
