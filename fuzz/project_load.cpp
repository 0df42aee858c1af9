// The project reader followed by the load and the rendering: the bytes are a
// project file as the editor finds it, loaded into an editor, every page
// drawn as the canvas shows it, the page image of the download composed and
// packed, and the project written back.
#include <cstddef>
#include <cstdint>

#include "app/editor.h"
#include "app/project_file.h"
#include "base/text_file.h"
#include "fuzz_support.h"
#include "materials/page_image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::startQt();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  fuzz::SilentOperator op;
  Editor editor(op);
  editor.startUp(fuzz::programFolder());
  // No file at the path: the load takes the lines already in the buffer.
  editor.projectPath = fuzz::programFolder() + QStringLiteral("prg/absent.prg");
  editor.lineBuffer = textfile::splitLines(bytes);
  FUZZ_CHECK(editor.load());

  const Canvas& c = editor.canvas;
  FUZZ_CHECK(c.zoom >= 1 && c.zoom <= 5);
  FUZZ_CHECK(editor.pageCount >= 1 && editor.pageCount <= 9);
  for (int page = 1; page <= editor.pageCount; ++page)
    renderPage(c.stackingOrder(), page, c.signWidth, c.signHeight, c.zoom);
  const QImage fixed = composeFixedPage(c.stackingOrder(), c.signWidth, c.signHeight,
                                        RenderContext{1, c.colourType, c.pictureFolder});
  if (!fixed.isNull()) packBlock(fixed, 0, 4, c.signHeight, c.colourType == 1 ? 2 : 1);

  // What is written reads back as the same number of blocks.
  const QList<QByteArray> written = projectfile::write(editor.header(), c.stackingOrder());
  FUZZ_CHECK(projectfile::readBlocks(written).size() == static_cast<qsizetype>(c.materials().size()));
  return 0;
}
