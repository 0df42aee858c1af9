/*
 * Holds the project tree as owned TreeNode objects under one root; pages_ caches the root at index
 * 0 and page nodes 1..9, so pages are found without a search. rebuild and arrange reshape the
 * whole tree and emit one broad signal. addMaterial, remove, select and expand each change one
 * node and emit a signal naming it, for the windows that mirror the tree. selected_ is a raw
 * pointer into the tree: rebuild clears it, and arrange and remove check it when nodes go.
 */
#include "app/project_tree.h"

#include <QString>

#include <algorithm>
#include <unordered_map>

#include "base/gbk.h"
#include "materials/material.h"

int TreeNode::pageOfNode() const {
  static const QByteArray page = gbk::encode(QStringLiteral("显示页"));
  // Material nodes, and texts that are only the prefix, read 0. Only the one character after the
  // prefix counts, and a non-digit there gives 0.
  if (material || !text.startsWith(page) || text.size() <= page.size()) return 0;
  const char digit = text[page.size()];
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

QByteArray nodeKind(const QByteArray& text) {
  // Decodes to characters before cutting, since a GBK character can take two bytes and a cut on
  // the raw bytes could split one.
  return gbk::encode(gbk::decode(text).left(2));
}

void ProjectTree::rebuild(int pageCount, int currentPage) {
  // Cleared before the old root is replaced, because the old nodes are destroyed along with it.
  selected_ = nullptr;
  pages_.fill(nullptr);
  root_ = std::make_unique<TreeNode>();
  root_->text = gbk::encode(QStringLiteral("控制卡"));
  root_->expanded = true;
  pages_[0] = root_.get();
  // Page counts above 9 build only nine pages, matching the ten slots of pages_.
  for (int p = 1; p <= pageCount && p <= 9; ++p) {
    auto node = std::make_unique<TreeNode>();
    node->text = gbk::encode(QStringLiteral("显示页%1").arg(p));
    node->parent = root_.get();
    node->expanded = p == currentPage;
    pages_[static_cast<size_t>(p)] = node.get();
    root_->children.push_back(std::move(node));
  }
  emit rebuilt();
}

TreeNode* ProjectTree::pageNode(int page) const {
  return page >= 0 && page <= 9 ? pages_[static_cast<size_t>(page)] : nullptr;
}

namespace {

TreeNode* findMaterial(TreeNode* node, const Tobj* material) {
  if (!node) return nullptr;
  if (node->material == material) return node;
  for (auto& child : node->children) {
    if (TreeNode* found = findMaterial(child.get(), material)) return found;
  }
  return nullptr;
}

bool findNode(const TreeNode* parent, const TreeNode* node) {
  // Looks at direct children only, not deeper descendants.
  for (const auto& child : parent->children) {
    if (child.get() == node) return true;
  }
  return false;
}

}  // namespace

TreeNode* ProjectTree::nodeOf(const Tobj* material) const {
  // The null check matters: the root and page nodes have no material, so findMaterial(root,
  // nullptr) would return the root.
  return material ? findMaterial(root_.get(), material) : nullptr;
}

int ProjectTree::pageCount() const {
  int count = 0;
  for (size_t p = 1; p < pages_.size(); ++p) count += pages_[p] ? 1 : 0;
  return count;
}

ProjectTree::Layout ProjectTree::layout() const {
  Layout out;
  for (size_t p = 0; p < pages_.size(); ++p) {
    if (!pages_[p]) continue;
    for (const auto& child : pages_[p]->children) {
      if (child->material) out[p].push_back(child->material);
    }
  }
  return out;
}

void ProjectTree::arrange(int pages, const Layout& wanted) {
  if (!root_) rebuild(1, 1);
  pages = std::clamp(pages, 1, 9);
  // Example: 12 pages become 9 and 0 become 1. When the page count and layout already match, it
  // returns without emitting rearranged().
  if (pages == pageCount() && layout() == wanted) return;
  // Take every material node out, keyed by its material.
  std::unordered_map<const Tobj*, std::unique_ptr<TreeNode>> loose;
  for (TreeNode* parent : pages_) {
    if (!parent) continue;
    auto& children = parent->children;
    for (auto& child : children) {
      // Moving leaves a null unique_ptr behind, which the erase removes. Material nodes the layout
      // does not list are destroyed when loose goes out of scope.
      if (child->material) loose[child->material] = std::move(child);
    }
    children.erase(std::remove(children.begin(), children.end(), nullptr), children.end());
  }
  // The root now holds the page nodes 1..old count, in order.
  auto& pageNodes = root_->children;
  while (static_cast<int>(pageNodes.size()) > pages) pageNodes.pop_back();
  // New page nodes are appended after the kept ones, numbered on from the old count, and start
  // collapsed.
  for (int p = static_cast<int>(pageNodes.size()) + 1; p <= pages; ++p) {
    auto node = std::make_unique<TreeNode>();
    node->text = gbk::encode(QStringLiteral("显示页%1").arg(p));
    node->parent = root_.get();
    pageNodes.push_back(std::move(node));
  }
  pages_.fill(nullptr);
  pages_[0] = root_.get();
  for (int p = 1; p <= pages; ++p) pages_[static_cast<size_t>(p)] = pageNodes[static_cast<size_t>(p - 1)].get();
  for (size_t p = 0; p < wanted.size(); ++p) {
    TreeNode* parent = pages_[p];
    if (!parent) continue;
    for (Tobj* material : wanted[p]) {
      auto kept = loose.find(material);
      std::unique_ptr<TreeNode> node;
      // A material listed twice finds its node already taken the second time, so it gets a fresh
      // node.
      if (kept != loose.end() && kept->second) {
        node = std::move(kept->second);
      } else {
        node = std::make_unique<TreeNode>();
        node->material = material;
      }
      // The text is refreshed from the material's name for kept nodes as well as new ones.
      node->text = material->name;
      node->parent = parent;
      parent->children.push_back(std::move(node));
    }
  }
  // The selection survives only if it is the root, a page node or a direct child of one; otherwise
  // it is cleared without emitting selectionChanged.
  if (selected_ && !std::any_of(pages_.begin(), pages_.end(), [this](TreeNode* page) {
        return page && (page == selected_ || findNode(page, selected_));
      })) {
    selected_ = nullptr;
  }
  emit rearranged();
}

TreeNode* ProjectTree::addMaterial(Tobj* material, int page) {
  if (!root_) rebuild(1, 1);
  // A page above the page count has no node; its materials hang under the root.
  TreeNode* parent = pageNode(page);
  if (!parent) parent = root_.get();
  auto node = std::make_unique<TreeNode>();
  node->text = material->name;
  node->material = material;
  node->parent = parent;
  TreeNode* added = node.get();
  parent->children.push_back(std::move(node));
  emit nodeAdded(added);
  return added;
}

void ProjectTree::remove(TreeNode* node) {
  if (!node || node->isRoot()) return;
  auto& siblings = node->parent->children;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [node](const auto& p) { return p.get() == node; });
  if (it == siblings.end()) return;
  // The successor is chosen before erasing, since the erase destroys the node and invalidates the
  // iterator.
  TreeNode* next = nullptr;
  if (it + 1 != siblings.end()) next = (it + 1)->get();
  else if (it != siblings.begin()) next = (it - 1)->get();
  else next = node->parent;
  const bool wasSelected = selected_ == node;
  // Emitted before the erase, so listeners still see the node alive.
  emit nodeRemoved(node);
  siblings.erase(it);
  if (wasSelected) {
    selected_ = nullptr;
    select(next);
  }
}

void ProjectTree::select(TreeNode* node) {
  // Selecting the node that is already selected emits nothing.
  if (selected_ == node) return;
  selected_ = node;
  emit selectionChanged(node);
}

void ProjectTree::expand(TreeNode* node) {
  // Only ever expands; a node that is already expanded emits nothing.
  if (!node || node->expanded) return;
  node->expanded = true;
  emit nodeExpanded(node);
}
