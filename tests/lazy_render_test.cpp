// Images drawn on first use against images drawn at every render. Generated
// projects loaded by the editor must show, save and send exactly what copies
// of their materials rendered at once do; and for one material, any run of
// edits and renders must end in the image that rendering at once gives.
#include <gtest/gtest.h>

#include <QPainter>

#include <random>

#include "app/editor.h"
#include "app/project_file.h"
#include "base/text_file.h"
#include "link/download_fixed.h"
#include "link/download_variables.h"
#include "link/tpicform.h"
#include "materials/canvas_painter.h"
#include "materials/material_image.h"
#include "support/fake_clock.h"
#include "support/generated_project.h"
#include "support/project_folder.h"
#include "support/scripted_link.h"
#include "support/scripted_operator.h"

namespace {

struct ProjectCase {
  const char* name;
  ProjectRecipe recipe;
};

void PrintTo(const ProjectCase& c, std::ostream* os) { *os << c.name; }

// The list names four pictures but SetUp copies only three, so materials given missing.bmp point
// at a file absent from the picture folder, and that path is compared too.
ProjectRecipe recipe(int width, int height, int colourType, int pages, int perPage, unsigned seed) {
  ProjectRecipe r;
  r.width = width;
  r.height = height;
  r.colourType = colourType;
  r.pages = pages;
  r.perPage = perPage;
  r.everyKind = true;
  r.pictures = {"red_green.bmp", "quad.bmp", "garbage.bmp", "missing.bmp"};
  r.seed = seed;
  return r;
}

// Each parameter gets a fresh folder, editor and eager canvas. The eager canvas holds copies of
// the editor's materials, each rendered the moment it is made.
class LazyRendering : public ::testing::TestWithParam<ProjectCase> {
 protected:
  // The pictures are copied, and the generated project is written, before startUp and load run, so
  // loading sees the folder complete.
  void SetUp() override {
    for (const char* bmp : {"red_green.bmp", "quad.bmp", "garbage.bmp"})
      QFile::copy(QStringLiteral(LEDSIGN_TEST_DATA "/render/") + bmp, folder.bmp(bmp));
    // writeLines reports success with an empty result; the ASSERT stops the test here, before load
    // runs on a file that was never written.
    ASSERT_TRUE(textfile::writeLines(folder.prg("g.prg"), generateProject(GetParam().recipe)).isEmpty());
    editor.startUp(folder.program());
    editor.projectPath = folder.prg("g.prg");
    editor.load();
  }

  // The materials as rendering at once leaves them: copies in the same
  // order, rendered at the canvas's zoom and colour type (those of one
  // page, or all when page is 0).
  void renderCopiesAtOnce(int page = 0) {
    const Canvas& lazy = editor.canvas;
    // Earlier copies are dropped first, because the zoom and page test calls this once for each
    // pair of zoom and page.
    eager.destroyAll();
    // Zoom, sign size and colour type are taken from the editor's canvas, so both canvases paint a
    // panel of the same size from the same settings.
    eager.zoom = lazy.zoom;
    eager.signWidth = lazy.signWidth;
    eager.signHeight = lazy.signHeight;
    eager.colourType = lazy.colourType;
    eager.currentPage = lazy.currentPage;
    eager.pictureFolder = lazy.pictureFolder;
    // Walking the stacking order adds the copies in that same order, which decides overlaps when
    // painting and the record order when saving.
    for (const Tobj* m : lazy.stackingOrder()) {
      auto copy = std::make_unique<Tobj>(recordCopy(*m));
      copy->box = m->box;
      copy->visible = m->visible;
      // For one page, only that page's copies are rendered, matching what showCurrentPage asks of
      // the editor. With page 0 every copy is rendered, which saving and downloading need.
      if (page == 0 || m->page == page)
        renderMaterial(*copy, RenderContext{lazy.zoom, lazy.colourType, lazy.pictureFolder});
      eager.add(std::move(copy));
    }
    eager.deselect();
  }

  // The gray fill gives both canvases the same background wherever no material draws, so the
  // images differ only where material images differ.
  static QImage paint(const Canvas& c) {
    QImage image(c.panelSize(), QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    paintCanvasPanel(p, c, QPoint(0, 0));
    return image;
  }

  // Every frame a download sends, against a card that answers each one.
  QList<QByteArray> framesOf(const Canvas& c, bool fixed) {
    ScriptedOperator op;
    FakeClock clock;
    LinkScript script;
    script.answer = [](const QByteArray& frame, int) -> QByteArray {
      if (frame.startsWith("\xF7")) return {};
      if (frame.mid(8, 5) == QByteArray::fromHex("F20000B2F5")) return QByteArray(38, 'q');
      return QByteArray(19, 'a');
    };
    LinkSettings settings;
    TpicForm pic(settings, op, clock);
    pic.setLinkFactory(script.factory());
    // The eager canvas is downloaded with the editor's page count as well, so both downloads cover
    // the same pages.
    const DownloadProject p = downloadProjectOf(c, editor.pageCount);
    EXPECT_TRUE(fixed ? downloadFixed(pic, p) : downloadVariables(pic, p));
    return script.sent;
  }

  ProjectFolder folder;
  ScriptedOperator op;
  // op is declared before editor, so it is constructed first and still exists when the editor
  // receives it.
  Editor editor{op};
  Canvas eager;
};

// Zoom only rises across the loop, so zoomIn alone reaches each level. Every page is shown and
// compared at zoom 1 through 5.
TEST_P(LazyRendering, CanvasShowsWhatRenderingAtOnceShowsOnEveryPageAtEveryZoom) {
  Canvas& c = editor.canvas;
  for (int zoom = 1; zoom <= 5; ++zoom) {
    while (c.zoom < zoom) editor.zoomIn();
    for (int page = 1; page <= editor.pageCount; ++page) {
      c.currentPage = page;
      c.showCurrentPage();
      renderCopiesAtOnce(page);
      ASSERT_EQ(paint(c), paint(eager)) << "zoom " << zoom << ", page " << page;
    }
  }
}

TEST_P(LazyRendering, SavedProjectAndWireBytesAreThoseOfRenderingAtOnce) {
  // With no page given, every material is rendered, since the saved file and both downloads cover
  // all pages.
  renderCopiesAtOnce();
  // One header serves both writes, so the two saved files can differ only in their material
  // records.
  const ProjectHeader header = editor.header();
  EXPECT_EQ(projectfile::write(header, editor.canvas.stackingOrder()),
            projectfile::write(header, eager.stackingOrder()));
  EXPECT_EQ(framesOf(editor.canvas, true), framesOf(eager, true));
  EXPECT_EQ(framesOf(editor.canvas, false), framesOf(eager, false));
}

// The three projects vary sign size, colour type, page count and materials per page. The fixed
// seeds make each generated project the same on every run.
INSTANTIATE_TEST_SUITE_P(
    Generated, LazyRendering,
    ::testing::Values(ProjectCase{"DualColourThreePages", recipe(256, 128, 1, 3, 60, 7)},
                      ProjectCase{"SingleColourOnePage", recipe(128, 64, 0, 1, 80, 11)},
                      ProjectCase{"WideSignNinePages", recipe(512, 64, 1, 9, 20, 23)}),
    [](const ::testing::TestParamInfo<ProjectCase>& info) { return std::string(info.param.name); });

// One material through random edits, renders, reads and let-go images: the
// image drawn on first use is always the one rendering at once holds.
struct MaterialCase {
  const char* name;
  // Step case 3 edits this string: it either cuts it to its first character or replaces its second
  // character with 0, 1 or 2.
  const char* code;
  const char* content;
};

void PrintTo(const MaterialCase& c, std::ostream* os) { *os << c.name; }

class LazyMaterial : public ::testing::TestWithParam<MaterialCase> {};

// Both materials get the same edits, but only the lazy one is released and asked to render. The
// edits change only code, content, size and box, so eager.image changes only in the render step.
TEST_P(LazyMaterial, EndsInTheImageOfRenderingAtOnce) {
  const QString pictures = QStringLiteral(LEDSIGN_TEST_DATA "/render/");
  // The contents mix picture names, a missing file, table-like text, an empty string and text, so
  // a content edit can hand a material content shaped for another kind.
  const QByteArray contents[] = {"red_green.bmp", "missing.bmp", "garbage.bmp", "quad.bmp",
                                 "10,20;8,8", "", "4;3", "12", "A&B"};
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::mt19937 random(seed);
    // below(n) gives 0 to n-1 by modulo and needs n above zero. Every call here passes a constant
    // from 2 to 9.
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    Tobj lazy, eager;
    for (Tobj* m : {&lazy, &eager}) {
      m->code = GetParam().code;
      m->content = GetParam().content;
      m->width = 20;
      m->height = 10;
      // The starting box uses zoom 1, the zoom ctx starts with.
      m->box = placementBox(0, 0, 20, 10, 1);
    }
    RenderContext ctx{1, 1, pictures};
    for (int step = 0; step < 40; ++step) {
      // below(6) gives 0 to 5, and 5 falls to default, so each of the six actions is equally
      // likely at any step.
      switch (below(6)) {
        case 0: {
          const QByteArray content = contents[below(9)];
          lazy.content = eager.content = content;
          break;
        }
        case 1: {
          // w and h can be 0, so empty sizes are covered.
          const int w = below(40), h = below(20);
          lazy.width = eager.width = w;
          lazy.height = eager.height = h;
          // The box follows the current ctx.zoom, as the canvas boxes do after zooming.
          lazy.box = eager.box = placementBox(0, 0, w, h, ctx.zoom);
          break;
        }
        case 2:
          // The context can change without a render. The lazy image must then still match the
          // eager image from the last render, not the new settings.
          ctx.zoom = 1 + below(5);
          ctx.colourType = below(2);
          break;
        case 3: {
          // A colour digit, or a code cut too short to draw.
          const QByteArray code = below(4) == 0 ? QByteArray(GetParam().code).left(1)
                                                : QByteArray(GetParam().code).replace(1, 1, QByteArray::number(below(3)));
          lazy.code = eager.code = code;
          break;
        }
        case 4:
          // Only the lazy image is let go. The eager one stays, so the lazy material must be able
          // to draw it again from what its last askRender recorded.
          releaseImage(lazy);
          break;
        default:
          askRender(lazy, ctx);
          renderMaterial(eager, ctx);
          // Rendering may rewrite content. askRender must leave content exactly as rendering at
          // once does, even though its drawing is put off.
          ASSERT_EQ(lazy.content, eager.content) << "seed " << seed << ", step " << step;
          break;
      }
      // About one step in four checks the image mid-run, including right after a release or an
      // edit.
      if (below(4) == 0) {
        ASSERT_EQ(drawnImage(lazy), eager.image) << "seed " << seed << ", step " << step;
      }
    }
    ASSERT_EQ(drawnImage(lazy), eager.image) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LazyMaterial,
    ::testing::Values(MaterialCase{"Picture", "30000000", "red_green.bmp"},
                      MaterialCase{"Table", "22100000", "10,20;8,8"},
                      MaterialCase{"DynamicBorder", "92101000", ""},
                      MaterialCase{"RightAlignedNumber", "71014006400000", "12"},
                      MaterialCase{"Text", "11010000", "A&B"}),
    [](const ::testing::TestParamInfo<MaterialCase>& info) { return std::string(info.param.name); });

}  // namespace
