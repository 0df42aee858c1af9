#pragma once
// An editor over a temporary program folder with a project loaded from lines,
// for the canvas, insert and tree tests.
#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

#include "app/editor.h"
#include "base/gbk.h"
#include "support/project_folder.h"
#include "support/scripted_operator.h"

// Writes the lines as a project file prg/<name> of the folder (GBK, CR LF),
// starts the editor in the folder and loads that project.
inline void loadProject(Editor& editor, const ProjectFolder& folder, const QStringList& lines,
                        const QString& name = QStringLiteral("t.prg")) {
  ProjectFolder::writeLines(folder.prg(name), lines);
  editor.startUp(folder.program());
  editor.projectPath = folder.prg(name);
  editor.load();
}

struct Block {
  int pageWord;
  QString name;
  int x, y, width, height;
  QString content;
  QString code;
};

// Counts the emissions of one of the editor's signals from now on.
class SignalCount {
 public:
  template <typename Signal>
  SignalCount(Editor* editor, Signal signal) : count_(std::make_shared<int>(0)) {
    QObject::connect(editor, signal, [n = count_] { ++*n; });
  }
  int count() const { return *count_; }

 private:
  std::shared_ptr<int> count_;
};

class LoadedEditorTest : public ::testing::Test {
 protected:
  // header: "zoom,width,height,colourType,pageCount".
  void load(const QString& header, const std::vector<Block>& blocks) {
    QStringList lines{header};
    for (const Block& b : blocks) {
      lines << QString::number(b.pageWord) << b.name << QString::number(b.x)
            << QString::number(b.y) << QString::number(b.width) << QString::number(b.height)
            << b.content << b.code;
    }
    loadProject(editor, folder, lines);
  }

  Tobj* material(const QString& name) const { return editor.canvas.find(gbk::encode(name)); }
  QStringList names() const {
    QStringList out;
    for (const Tobj* m : editor.canvas.stackingOrder()) out << gbk::decode(m->name);
    return out;
  }
  // Press, drag through the points, release: a gesture on a material.
  void dragMaterial(Tobj* m, QPoint press, std::initializer_list<QPoint> moves) {
    editor.pressMaterial(m, press);
    for (QPoint p : moves) editor.dragMaterial(p);
    editor.releaseMaterial();
  }

  ProjectFolder folder;
  ScriptedOperator op;
  Editor editor{op};
};
