// The surface backends' one rule for what waits to be painted: boxes join or stay apart, and
// nothing taken ever reaches past the client area, also after the area shrank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/backend/Damage.h"

namespace {

using vcl::backend::Damage;
using vcl::backend::Rect;

struct AddCase {
  std::string Name;
  std::vector<Rect> Added;
  std::vector<Rect> Waiting;
};

class DamageAddTest : public testing::TestWithParam<AddCase> {};

TEST_P(DamageAddTest, KeepsTheBoxesByTheRule) {
  Damage damage;
  damage.Resize(100, 80);
  for (const Rect& box : GetParam().Added) damage.Add(box);
  EXPECT_EQ(damage.Boxes(), GetParam().Waiting);
}

std::vector<Rect> ManySmallBoxes() {
  std::vector<Rect> boxes;
  for (int i = 0; i <= static_cast<int>(Damage::MostBoxes); ++i) boxes.push_back({10 * i, 0, 2, 2});
  return boxes;
}

INSTANTIATE_TEST_SUITE_P(
    Rule, DamageAddTest,
    testing::Values(
        AddCase{"OutsideIsDropped", {{100, 0, 5, 5}, {-10, -10, 10, 90}, {0, 0, 0, 5}}, {}},
        AddCase{"ReachingOutIsCut",
                {{90, 70, 50, 50}, {-5, -5, 10, 10}},
                {{90, 70, 10, 10}, {0, 0, 5, 5}}},
        AddCase{"FarApartStayApart",
                {{0, 0, 10, 10}, {50, 50, 10, 10}},
                {{0, 0, 10, 10}, {50, 50, 10, 10}}},
        AddCase{"TouchingJoin", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        AddCase{"AJoinReachesOthers",
                {{0, 0, 10, 10}, {40, 0, 10, 10}, {5, 0, 40, 5}},
                {{0, 0, 50, 10}}},
        AddCase{"PastTheMostOneBox", ManySmallBoxes(), {{0, 0, 82, 2}}}),
    [](const auto& Info) { return Info.param.Name; });

// The fault the rule is for: a box queued at a larger size, then the area shrinks (a smaller
// configure, a lower scale) before the paint. What is taken must fit the smaller memory.
TEST(Damage, WhatWaitsIsClippedWhenTheAreaShrinks) {
  Damage damage;
  damage.Resize(300, 200);
  damage.Add({0, 0, 300, 200});
  damage.Add({250, 150, 40, 40});
  damage.Resize(150, 100);
  damage.Add({0, 0, 150, 100});
  EXPECT_EQ(damage.Boxes(), std::vector<Rect>({{0, 0, 150, 100}}));

  damage.Resize(300, 200);
  damage.Add({260, 10, 30, 30});
  damage.Resize(200, 200);  // that box now lies outside entirely
  EXPECT_EQ(damage.Take(), std::vector<Rect>({{0, 0, 150, 100}}));
  EXPECT_TRUE(damage.Empty());
  EXPECT_TRUE(damage.Take().empty());
}

TEST(Damage, AnAreaNeverSizedTakesNothing) {
  Damage damage;
  damage.Add({0, 0, 10, 10});
  EXPECT_TRUE(damage.Empty());
}

}  // namespace
