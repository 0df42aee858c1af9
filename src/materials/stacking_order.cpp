/*
 * Keeps the owners of the materials in a vector, back to front, and lets visible tables gathered
 * by the create walk wait in group_ and rest_ until the order is next read. Every member but
 * append and the grouped branch of sendVisibleTablesToBack calls settle first, so it works on
 * list_ alone. The first walk of visible tables is done in full and takeGroup splits its result.
 * Later walks only move new tables into the group and flip groupReversed_, which settle applies
 * when it joins the two parts.
 */
#include "materials/stacking_order.h"

#include <algorithm>
#include <unordered_map>

const StackingOrder::List& StackingOrder::list() const {
  settle();
  return list_;
}

void StackingOrder::settle() const {
  if (!grouped_) return;
  list_.clear();
  list_.reserve(group_.size() + rest_.size());
  // A reversed group is emitted from its last element, and rest_ follows the group either way.
  if (groupReversed_) {
    for (auto it = group_.rbegin(); it != group_.rend(); ++it) list_.push_back(std::move(*it));
  } else {
    for (auto& m : group_) list_.push_back(std::move(m));
  }
  for (auto& m : rest_) list_.push_back(std::move(m));
  group_.clear();
  rest_.clear();
  grouped_ = false;
  groupReversed_ = false;
}

void StackingOrder::append(std::unique_ptr<Tobj> m) {
  // While grouped, a new material goes at the end of rest_, past restChecked_, where the next walk
  // looks for it.
  if (grouped_) rest_.push_back(std::move(m));
  else list_.push_back(std::move(m));
}

void StackingOrder::erase(const Tobj* m) {
  settle();
  auto it = std::find_if(list_.begin(), list_.end(), [m](const auto& p) { return p.get() == m; });
  if (it != list_.end()) list_.erase(it);
}

void StackingOrder::clear() {
  settle();
  list_.clear();
}

void StackingOrder::reorder(const std::vector<Tobj*>& order) {
  settle();
  std::vector<Tobj*> given(order), held;
  held.reserve(list_.size());
  for (const auto& m : list_) held.push_back(m.get());
  std::sort(given.begin(), given.end());
  std::sort(held.begin(), held.end());
  // Compared as sorted pointer lists, so a missing, extra or repeated material leaves the order
  // unchanged.
  if (given != held) return;
  // Each material's place in the new order; a sort by it moves the owners.
  std::unordered_map<const Tobj*, size_t> place;
  place.reserve(order.size());
  for (size_t i = 0; i < order.size(); ++i) place[order[i]] = i;
  // Every pointer in list_ is in place here, since the sets matched, so operator[] only reads.
  std::sort(list_.begin(), list_.end(),
            [&place](const auto& a, const auto& b) { return place[a.get()] < place[b.get()]; });
}

void StackingOrder::sendToBack(const Tobj* m) {
  settle();
  auto it = std::find_if(list_.begin(), list_.end(), [m](const auto& p) { return p.get() == m; });
  // rotate moves the found element to position 0 and those before it up by one: [A,B,C] with C
  // gives [C,A,B].
  if (it != list_.end()) std::rotate(list_.begin(), it, it + 1);
}

void StackingOrder::bringToFront(const Tobj* m) {
  settle();
  auto it = std::find_if(list_.begin(), list_.end(), [m](const auto& p) { return p.get() == m; });
  // The found element moves to the end, the front: [A,B,C] with A gives [B,C,A].
  if (it != list_.end()) std::rotate(it, it + 1, list_.end());
}

void StackingOrder::walkToBack(const std::function<bool(const Tobj&)>& matches) {
  settle();
  // The matches from the front-most back, then the others in their order.
  List walked;
  walked.reserve(list_.size());
  for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
    if (matches(**it)) walked.push_back(std::move(*it));
  }
  for (auto& m : list_) {
    // Matches were moved out and left null, so only the others are taken here, in their order.
    if (m) walked.push_back(std::move(m));
  }
  list_ = std::move(walked);
}

void StackingOrder::sendVisibleTablesToBack() {
  if (!grouped_) {
    walkToBack(isVisibleTable);
    size_t tables = 0;
    while (tables < list_.size() && isVisibleTable(*list_[tables])) ++tables;
    takeGroup(tables);
    return;
  }
  // Only the materials added since the last walk can be visible tables
  // outside the group; the walk visits the group first, so the new tables
  // join its end before it turns round.
  size_t kept = restChecked_;
  // Entries before restChecked_ were found table-free by an earlier walk; kept compacts the
  // non-tables in place.
  for (size_t i = restChecked_; i < rest_.size(); ++i) {
    if (isVisibleTable(*rest_[i])) appendToGroup(std::move(rest_[i]));
    else rest_[kept++] = std::move(rest_[i]);
  }
  rest_.resize(kept);
  restChecked_ = kept;
  // Walking over the grouped tables again reverses them, so the flag flips instead of moving
  // materials.
  groupReversed_ = !groupReversed_;
}

void StackingOrder::takeGroup(size_t size) {
  group_.clear();
  rest_.clear();
  for (size_t i = 0; i < list_.size(); ++i) {
    if (i < size) group_.push_back(std::move(list_[i]));
    else rest_.push_back(std::move(list_[i]));
  }
  list_.clear();
  groupReversed_ = false;
  // The full walk has just checked all of rest_, so a later walk starts past its end.
  restChecked_ = rest_.size();
  grouped_ = true;
}

void StackingOrder::appendToGroup(std::unique_ptr<Tobj> m) {
  if (groupReversed_) group_.push_front(std::move(m));
  else group_.push_back(std::move(m));
}
