#include "app/project_tree.h"

#include <QString>

#include <algorithm>

#include "base/gbk.h"
#include "materials/material.h"

int TreeNode::pageOfNode() const {
  static const QByteArray page = gbk::encode(QStringLiteral("显示页"));
  if (material || !text.startsWith(page) || text.size() <= page.size()) return 0;
  const char digit = text[page.size()];
  return digit >= '1' && digit <= '9' ? digit - '0' : 0;
}

QByteArray nodeKind(const QByteArray& text) {
  return gbk::encode(gbk::decode(text).left(2));
}

void ProjectTree::rebuild(int pageCount, int currentPage) {
  selected_ = nullptr;
  pages_.fill(nullptr);
  root_ = std::make_unique<TreeNode>();
  root_->text = gbk::encode(QStringLiteral("控制卡"));
  root_->expanded = true;
  pages_[0] = root_.get();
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

}  // namespace

TreeNode* ProjectTree::nodeOf(const Tobj* material) const {
  return material ? findMaterial(root_.get(), material) : nullptr;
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
  TreeNode* next = nullptr;
  if (it + 1 != siblings.end()) next = (it + 1)->get();
  else if (it != siblings.begin()) next = (it - 1)->get();
  else next = node->parent;
  const bool wasSelected = selected_ == node;
  emit nodeRemoved(node);
  siblings.erase(it);
  if (wasSelected) {
    selected_ = nullptr;
    select(next);
  }
}

void ProjectTree::select(TreeNode* node) {
  if (selected_ == node) return;
  selected_ = node;
  emit selectionChanged(node);
}

void ProjectTree::expand(TreeNode* node) {
  if (!node || node->expanded) return;
  node->expanded = true;
  emit nodeExpanded(node);
}
