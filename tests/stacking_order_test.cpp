// The stacking order against the walk as first written: one rotation per
// material sent to the back. Random runs of the canvas's moves must leave
// both in the same order, including the long runs of additions and table
// walks of a load that the order keeps apart until it is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "materials/stacking_order.h"

namespace {

// The reference: a plain list, every move a rotation.
struct ReferenceOrder {
  std::vector<Tobj*> list;

  void sendToBack(size_t i) { std::rotate(list.begin(), list.begin() + long(i), list.begin() + long(i) + 1); }
  void bringToFront(size_t i) { std::rotate(list.begin() + long(i), list.begin() + long(i) + 1, list.end()); }
  template <typename Pred>
  void walkToBack(Pred matches) {
    for (size_t i = 0; i < list.size(); ++i)
      if (matches(*list[i])) sendToBack(i);
  }
};

struct Scenario {
  const char* name;
  int materials;
  int tablePercent;    // share of tables among the additions
  int hiddenPercent;   // share of additions on another page
  int walkPercent;     // chance that an addition is followed by the table walk
  int otherMovePercent;  // chance of a pass, a send, a bring, a delete or a page switch
  int readPercent;     // chance of comparing (reading) after a step
};

void PrintTo(const Scenario& c, std::ostream* os) { *os << c.name; }

class StackingOrderRuns : public ::testing::TestWithParam<Scenario> {};

std::string namesOf(const std::vector<Tobj*>& list) {
  std::string out;
  for (const Tobj* m : list) out += m->name.toStdString() + ' ';
  return out;
}

std::string namesOf(const StackingOrder::List& list) {
  std::string out;
  for (const auto& m : list) out += m->name.toStdString() + ' ';
  return out;
}

TEST_P(StackingOrderRuns, GiveTheOrderOfTheRotatingWalk) {
  const Scenario& s = GetParam();
  const char kinds[] = "13467893";
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    auto percent = [&](int p) { return int(random() % 100) < p; };
    StackingOrder order;
    ReferenceOrder reference;
    int page = 1;
    auto pick = [&] { return size_t(random() % reference.list.size()); };
    for (int n = 0; n < s.materials; ++n) {
      auto m = std::make_unique<Tobj>();
      m->name = QByteArray::number(n);
      m->code = QByteArray(1, percent(s.tablePercent) ? '2' : kinds[random() % 8]) + "101";
      m->page = percent(s.hiddenPercent) ? 2 : 1;
      m->visible = m->page == page;
      reference.list.push_back(m.get());
      order.append(std::move(m));
      if (percent(s.walkPercent)) {
        order.sendVisibleTablesToBack();
        reference.walkToBack([](const Tobj& t) { return t.visible && t.kind() == '2'; });
      }
      if (percent(s.otherMovePercent)) {
        switch (random() % 5) {
          case 0: {
            auto textsAndPictures = [](const Tobj& t) { return t.kind() == '1' || t.kind() == '3'; };
            auto tablesAndBorders = [](const Tobj& t) { return t.kind() == '2' || t.kind() == '9'; };
            order.walkToBack(textsAndPictures);
            order.walkToBack(tablesAndBorders);
            reference.walkToBack(textsAndPictures);
            reference.walkToBack(tablesAndBorders);
            break;
          }
          case 1: {
            const size_t i = pick();
            order.sendToBack(reference.list[i]);
            reference.sendToBack(i);
            break;
          }
          case 2: {
            const size_t i = pick();
            order.bringToFront(reference.list[i]);
            reference.bringToFront(i);
            break;
          }
          case 3: {
            const size_t i = pick();
            const Tobj* gone = reference.list[i];
            reference.list.erase(reference.list.begin() + long(i));
            order.erase(gone);
            break;
          }
          default:
            // A page switch: visibility changes, as the canvas makes them, on the materials read from the order.
            page = 3 - page;
            for (const auto& t : order.list()) t->visible = t->page == page;
            break;
        }
      }
      if (percent(s.readPercent)) {
        ASSERT_EQ(namesOf(order.list()), namesOf(reference.list)) << "seed " << seed << ", step " << n;
      }
    }
    ASSERT_EQ(namesOf(order.list()), namesOf(reference.list)) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, StackingOrderRuns,
    ::testing::Values(
        // A load: every addition walked, nothing read until the end.
        Scenario{"LoadOfTextsAndTables", 300, 25, 0, 100, 0, 0},
        Scenario{"LoadOfTablesOnly", 200, 100, 0, 100, 0, 0},
        Scenario{"LoadOverSeveralPages", 300, 30, 50, 100, 0, 0},
        // Editing: inserts, passes, moves and page switches, read often.
        Scenario{"EditingReadOften", 200, 30, 30, 80, 30, 50},
        Scenario{"EditingReadRarely", 300, 40, 30, 90, 10, 3}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
