#pragma once
// The project tree `Tree`: the root "控制卡", one node per display page and,
// under each page, its materials in creation order. The windows mirror it
// through the signals.
#include <QByteArray>
#include <QObject>

#include <array>
#include <memory>
#include <vector>

struct Tobj;

struct TreeNode {
  QByteArray text;           // GBK
  Tobj* material = nullptr;  // set for material nodes
  TreeNode* parent = nullptr;
  std::vector<std::unique_ptr<TreeNode>> children;
  bool expanded = false;

  bool isRoot() const { return parent == nullptr; }
  // The page of a page node: the digit after "显示页"; 0 for other nodes.
  int pageOfNode() const;
};

class ProjectTree : public QObject {
  Q_OBJECT

 public:
  // The materials under the root (index 0) and under each page node 1..9, in
  // tree order.
  using Layout = std::array<std::vector<Tobj*>, 10>;

  // Empties the tree and builds the root and the page nodes 1..pageCount;
  // the root and the current page's node are expanded.
  void rebuild(int pageCount, int currentPage);
  TreeNode* root() const { return root_.get(); }
  // Index 0 is the root, n the node of page n; nullptr above the page count.
  TreeNode* pageNode(int page) const;
  TreeNode* selected() const { return selected_; }
  TreeNode* nodeOf(const Tobj* material) const;
  int pageCount() const;
  Layout layout() const;
  // Gives the tree pageCount page nodes and, under the root and each page
  // node, the nodes of exactly the materials the layout lists there, in its
  // order. A material keeps its node, and a kept node stays selected. Emits
  // rearranged() when anything changed.
  void arrange(int pageCount, const Layout& layout);

  // Appends a material node under its page's node (the root when the page
  // has no node) and returns it.
  TreeNode* addMaterial(Tobj* material, int page);
  // Removes a node; when it was selected, the tree selects the node that
  // takes its place (the next sibling, else the previous one, else the parent).
  void remove(TreeNode* node);
  void select(TreeNode* node);
  void expand(TreeNode* node);

 signals:
  void rebuilt();
  // Nodes came, went or moved at once; the whole tree is to be shown anew.
  void rearranged();
  void nodeAdded(TreeNode* node);
  void nodeRemoved(TreeNode* node);
  void selectionChanged(TreeNode* node);
  void nodeExpanded(TreeNode* node);

 private:
  std::unique_ptr<TreeNode> root_;
  std::array<TreeNode*, 10> pages_{};
  TreeNode* selected_ = nullptr;
};

// The first two characters of a node text ("控制", "显示", or a material's).
QByteArray nodeKind(const QByteArray& text);
