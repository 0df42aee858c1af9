#pragma once
// The materials of the project in stacking order, back to front, and the
// moves that change it: to the back, to the front and the walks.
//
// Create material ends with a walk that sends every visible table to the
// back, so a load walks once per material. After one such walk the visible
// tables lie together at the back; a further addition followed by the same
// walk only turns that group round and adds the new material to it or after
// the rest. The order keeps the group apart while that goes on and lays it
// out when it is next read, so a load stays linear in its materials. A
// material's visibility must change only on materials read from list() (as
// a page switch does), which lays the group out first.
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "materials/material.h"

class StackingOrder {
 public:
  using List = std::vector<std::unique_ptr<Tobj>>;

  // Back to front.
  const List& list() const;

  void append(std::unique_ptr<Tobj> m);
  // Destroys the material; nothing when it is not in the order.
  void erase(const Tobj* m);
  void clear();
  // Puts the materials into this order, back to front; nothing unless the
  // order names every material once.
  void reorder(const std::vector<Tobj*>& order);

  // Position 0 is the back; the materials behind it move up by one.
  void sendToBack(const Tobj* m);
  void bringToFront(const Tobj* m);

  // One walk: visits the positions 0, 1, ... and sends each material that
  // matches to the back, so the matches end up at the back in the reverse of
  // their order and the others keep theirs.
  void walkToBack(const std::function<bool(const Tobj&)>& matches);
  // The walk of create material: every visible table (kind digit "2").
  void sendVisibleTablesToBack();

 private:
  static bool isVisibleTable(const Tobj& m) { return m.visible && m.kind() == '2'; }
  // Lays the group out into the list.
  void settle() const;
  // The group as the walk left it in `list`: its first `size` materials.
  void takeGroup(size_t size);
  void appendToGroup(std::unique_ptr<Tobj> m);

  mutable List list_;
  // While grouped_, the order is the group, then rest_. The group holds the
  // visible tables, in reverse when groupReversed_; rest_ holds no visible
  // table before position restChecked_.
  mutable bool grouped_ = false;
  mutable std::deque<std::unique_ptr<Tobj>> group_;
  mutable bool groupReversed_ = false;
  mutable List rest_;
  size_t restChecked_ = 0;
};
