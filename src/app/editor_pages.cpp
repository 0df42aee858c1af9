// The page commands of the editor: add page and delete page.
#include <QSet>

#include "app/editor.h"
#include "base/operator.h"

namespace {

constexpr int kMaxPages = 9;

// Where the tree's material nodes belong with this page count: under their
// page's node, or under the root above the count. Pages are taken first, then
// the root, so that materials moving from the root to a new page node come
// after the ones already there.
ProjectTree::Layout rehomed(const ProjectTree::Layout& now, int pages) {
  ProjectTree::Layout layout;
  for (size_t from = 1; from <= now.size(); ++from) {
    for (Tobj* m : now[from % now.size()]) {
      const bool onAPage = m->page >= 1 && m->page <= pages;
      layout[onAPage ? static_cast<size_t>(m->page) : 0].push_back(m);
    }
  }
  return layout;
}

}  // namespace

void Editor::addPage() {
  if (pageCount >= kMaxPages) {
    emit hint(QStringLiteral("显示页已有%1页，不能再增加").arg(kMaxPages));
    return;
  }
  EditStep step(history_, QStringLiteral("增加显示页"));
  ++pageCount;
  tree.arrange(pageCount, rehomed(tree.layout(), pageCount));
  markModified();
}

void Editor::deletePage() {
  const TreeNode* node = tree.selected();
  if (!node || node->material || node->isRoot()) return;
  if (pageCount <= 1) {
    emit hint(QStringLiteral("工程至少要有一个显示页"));
    return;
  }
  const int page = canvas.currentPage;
  std::vector<Tobj*> doomed;
  for (const auto& m : canvas.materials()) {
    if (m->page == page) doomed.push_back(m.get());
  }
  const QString text = doomed.empty()
                           ? QStringLiteral("确定删除显示页%1吗?").arg(page)
                           : QStringLiteral("确定删除显示页%1及其中的%2个素材吗?").arg(page).arg(doomed.size());
  if (op_.question(text, QStringLiteral("删除显示页"), Buttons::OkCancel) != Answer::Ok) return;

  EditStep step(history_, QStringLiteral("删除显示页"));
  if (canvas.selected()) deselectMaterial();
  ProjectTree::Layout layout = tree.layout();
  const QSet<Tobj*> gone(doomed.begin(), doomed.end());
  for (auto& children : layout) {
    std::erase_if(children, [&gone](Tobj* m) { return gone.contains(m); });
  }
  for (Tobj* m : doomed) {
    if (clipboard == m) clipboard = nullptr;
    canvas.destroy(m);
  }
  // Later pages move down one; their materials follow.
  for (const auto& m : canvas.materials()) {
    if (m->page > page) --m->page;
  }
  --pageCount;
  canvas.currentPage = std::min(page, pageCount);
  tree.arrange(pageCount, rehomed(layout, pageCount));
  canvas.showCurrentPage();
  tree.select(tree.pageNode(canvas.currentPage));
  emit gridFillRequested();
  markModified();
  emit canvasChanged();
}
