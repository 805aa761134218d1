// The surface backends' list of live windows and its painting step, when a paint makes or ends
// windows.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <utility>
#include <vector>

#include "framework/backend/SurfaceList.h"

namespace {

using vcl::backend::SurfaceList;

struct Window {
  int Id;
  std::function<void()> OnPaint;
};

TEST(SurfaceList, PaintsEachLiveWindowOnceOldestFirst) {
  SurfaceList<Window> list;
  Window a{1, {}};
  Window b{2, {}};
  Window c{3, {}};
  for (Window* w : {&a, &b, &c}) list.Add(*w);
  list.Remove(b);
  std::vector<int> painted;
  list.ForEachAlive([&](Window& W) { painted.push_back(W.Id); });
  EXPECT_EQ(painted, std::vector<int>({1, 3}));
  EXPECT_TRUE(list.Alive(&a));
  EXPECT_FALSE(list.Alive(&b));
}

TEST(SurfaceList, SkipsAWindowAPaintEndedAndLeavesOneItMadeForTheNextStep) {
  SurfaceList<Window> list;
  std::list<Window> windows;  // stable addresses
  Window& first = windows.emplace_back(Window{1, {}});
  Window& second = windows.emplace_back(Window{2, {}});
  Window& third = windows.emplace_back(Window{3, {}});
  for (Window* w : {&first, &second, &third}) list.Add(*w);
  Window made{4, {}};
  // The first window's paint ends the second (a menu closed) and shows a fourth (an error box).
  first.OnPaint = [&] {
    list.Remove(second);
    list.Add(made);
  };
  std::vector<int> painted;
  const auto paint = [&](Window& W) {
    painted.push_back(W.Id);
    if (W.OnPaint) std::exchange(W.OnPaint, nullptr)();
  };
  list.ForEachAlive(paint);
  EXPECT_EQ(painted, std::vector<int>({1, 3}));
  painted.clear();
  list.ForEachAlive(paint);
  EXPECT_EQ(painted, std::vector<int>({1, 3, 4}));
}

}  // namespace
