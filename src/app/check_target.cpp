/*
 * Resolves a finding to its material's tree node, or to its page's node when no material is named,
 * then runs treeClick.
 */
#include "app/check_target.h"

#include "app/editor.h"

bool goToFinding(Editor& editor, const Finding& finding) {
  TreeNode* node = nullptr;
  if (finding.material.isEmpty()) {
    node = editor.tree.pageNode(finding.page);
  } else if (const Tobj* m = editor.canvas.find(finding.material)) {
    node = editor.tree.nodeOf(m);
  }
  if (!node) return false;
  editor.tree.select(node);
  editor.treeClick();
  return true;
}
