/*
 * Turns the editor's canvas and project tree into an undo snapshot, and puts a snapshot back.
 * captureState copies each material into a MaterialRecord and reuses the cached record when it is
 * equal, so unchanged materials share one record across snapshots. restoreState sets the sign and
 * page fields, destroys the materials the snapshot lacks, and makes or rewrites the rest. It then
 * restores the stacking order, the tree and the selection, and emits the editor's signals last.
 * Records and tree entries name materials by id, which is what ties a snapshot to live materials.
 */
#include "app/project_state.h"

#include <QHash>

#include "app/editor.h"

namespace {

MaterialRecord recordOf(const Tobj& m) {
  return MaterialRecord{m.id,    m.name,   m.page, m.lock,    m.x,        m.y,   m.width,
                        m.height, m.code, m.content, m.rowCount, m.box};
}

// Copies every field except the box. restoreState sets the box afterwards, either from the record
// or by placing the material anew for the current zoom.
void write(Tobj& m, const MaterialRecord& r) {
  m.id = r.id;
  m.name = r.name;
  m.page = r.page;
  m.lock = r.lock;
  m.x = r.x;
  m.y = r.y;
  m.width = r.width;
  m.height = r.height;
  m.code = r.code;
  m.content = r.content;
  m.rowCount = r.rowCount;
}

// Whether the image drawn from the record would differ.
bool looksDifferent(const Tobj& m, const MaterialRecord& r) {
  // Position, name, page and lock are not compared, so a change to only those does not ask for
  // c.render.
  return m.code != r.code || m.content != r.content || m.width != r.width || m.height != r.height ||
         m.box.size() != r.box.size();
}

}  // namespace

bool ProjectState::sameProject(const ProjectState& o) const {
  // Zoom, current page and both selections are left out. Materials are compared by index, so a
  // change of stacking order alone makes two states differ.
  if (signWidth != o.signWidth || signHeight != o.signHeight || colourType != o.colourType ||
      pageCount != o.pageCount || tree != o.tree || materials.size() != o.materials.size()) {
    return false;
  }
  for (size_t i = 0; i < materials.size(); ++i) {
    // Records shared through the cache are equal by pointer, so the field-by-field compare runs
    // only for distinct pointers.
    if (materials[i] != o.materials[i] && !(*materials[i] == *o.materials[i])) return false;
  }
  return true;
}

ProjectState captureState(const Editor& e, RecordCache& cache) {
  ProjectState s;
  const Canvas& c = e.canvas;
  s.materials.reserve(c.materials().size());
  // Filled with this capture's records and then moved into the cache, so the ids of materials that
  // are gone drop out of it.
  RecordCache seen;
  for (const auto& m : c.materials()) {
    MaterialRecord r = recordOf(*m);
    auto it = cache.find(r.id);
    // A material whose fields all match its cached record reuses that shared_ptr; one that moved
    // gets a new record, while older states keep the old one.
    std::shared_ptr<const MaterialRecord> shared =
        it != cache.end() && *it->second == r ? it->second : std::make_shared<const MaterialRecord>(std::move(r));
    seen[m->id] = shared;
    s.materials.push_back(std::move(shared));
  }
  cache = std::move(seen);
  const ProjectTree::Layout layout = e.tree.layout();
  for (size_t p = 0; p < layout.size(); ++p) {
    for (const Tobj* m : layout[p]) s.tree[p].push_back(m->id);
  }
  s.zoom = c.zoom;
  s.signWidth = c.signWidth;
  s.signHeight = c.signHeight;
  s.colourType = c.colourType;
  s.pageCount = e.pageCount;
  s.currentPage = c.currentPage;
  s.selected = c.selected() ? c.selected()->id : 0;
  if (const TreeNode* node = e.tree.selected()) {
    if (node->material) s.selectedNodeMaterial = node->material->id;
    else s.selectedNodePage = node->isRoot() ? 0 : node->pageOfNode();
  }
  return s;
}

void restoreState(Editor& e, const ProjectState& s) {
  Canvas& c = e.canvas;
  // The selection is dropped before any material is destroyed, so the canvas never holds a
  // selected material that is gone.
  c.deselect();
  const bool resized = c.signWidth != s.signWidth || c.signHeight != s.signHeight;
  const bool recoloured = c.colourType != s.colourType;
  c.signWidth = s.signWidth;
  c.signHeight = s.signHeight;
  c.colourType = s.colourType;
  e.pageCount = s.pageCount;
  c.currentPage = s.currentPage;

  QHash<int, bool> wanted;
  for (const auto& r : s.materials) wanted.insert(r->id, true);
  std::vector<Tobj*> gone;
  for (const auto& m : c.materials()) {
    if (!wanted.contains(m->id)) gone.push_back(m.get());
  }
  for (Tobj* m : gone) {
    if (e.clipboard == m) e.clipboard = nullptr;
    c.destroy(m);
  }

  QHash<int, Tobj*> byId;
  std::vector<Tobj*> order;
  order.reserve(s.materials.size());
  for (const auto& r : s.materials) {
    Tobj* m = c.findId(r->id);
    // A colour type change re-renders every material and a new one is always rendered; an existing
    // material is rendered only when looksDifferent sees a change.
    bool render = recoloured;
    if (!m) {
      auto made = std::make_unique<Tobj>();
      write(*made, *r);
      m = c.add(std::move(made));
      render = true;
    } else if (!(recordOf(*m) == *r)) {
      render = render || looksDifferent(*m, *r);
      write(*m, *r);
    }
    // Boxes taken at another zoom are placed anew, as a zoom change places them.
    if (s.zoom == c.zoom) {
      m->box = r->box;
    } else {
      c.place(*m);
    }
    m->pressed = false;
    m->visible = m->page == c.currentPage;
    if (render) c.render(*m);
    byId.insert(m->id, m);
    order.push_back(m);
  }
  c.deselect();
  c.setOrder(order);

  ProjectTree::Layout layout;
  for (size_t p = 0; p < s.tree.size(); ++p) {
    for (int id : s.tree[p]) {
      if (Tobj* m = byId.value(id)) layout[p].push_back(m);
    }
  }
  e.tree.arrange(s.pageCount, layout);

  Tobj* selected = byId.value(s.selected);
  if (selected) c.select(selected);
  // A remembered material without a node gives nullptr from byId.value, and nodeOf(nullptr)
  // returns nullptr; page -1 also selects nothing.
  TreeNode* node = s.selectedNodeMaterial ? e.tree.nodeOf(byId.value(s.selectedNodeMaterial))
                   : s.selectedNodePage >= 0 ? e.tree.pageNode(s.selectedNodePage)
                                             : nullptr;
  e.tree.select(node);
  if (resized) emit e.canvasResized();
  emit e.gridFillRequested();
  // Filling the grid moves layers for its material; the step's own order stands.
  c.setOrder(order);
  emit e.canvasChanged();
}
