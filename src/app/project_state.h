#pragma once
// What an undo step brings back: every material record with its on-canvas
// box, the stacking order, the tree, the sign, the page count, and where the
// person was (current page, selection).
#include <QByteArray>
#include <QRect>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class Editor;

struct MaterialRecord {
  int id = 0;
  QByteArray name;
  int page = 1, lock = 0;
  int x = 0, y = 0, width = 0, height = 0;
  QByteArray code;
  QByteArray content;
  int rowCount = 0;
  QRect box;

  bool operator==(const MaterialRecord&) const = default;
};

struct ProjectState {
  // Back to front. Records that did not change are shared between states.
  std::vector<std::shared_ptr<const MaterialRecord>> materials;
  std::array<std::vector<int>, 10> tree{};  // material ids under the root (0) and each page node
  int zoom = 1;  // the zoom the boxes were taken at
  int signWidth = 0, signHeight = 0, colourType = 0, pageCount = 1;
  int currentPage = 1;
  int selected = 0;              // id of the selected material, 0 for none
  int selectedNodeMaterial = 0;  // the tree's selected node: a material's, by id,
  int selectedNodePage = -1;     // else 0 the root, 1..9 a page, -1 none

  // Whether the project differs: materials, order, tree, sign and pages.
  // Where the person was does not count.
  bool sameProject(const ProjectState& other) const;
};

// The records last captured, by id, so that an unchanged material shares its record.
using RecordCache = std::unordered_map<int, std::shared_ptr<const MaterialRecord>>;

ProjectState captureState(const Editor& editor, RecordCache& cache);
// Puts the editor into the state: materials destroyed, made or rewritten as
// needed, the stacking order and the tree as they were, the selection and the
// grid shown for it.
void restoreState(Editor& editor, const ProjectState& state);
