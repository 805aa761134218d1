#include <gtest/gtest.h>

#include <utility>

#include "framework/ShowState.h"

namespace vcl {
namespace {

TEST(ShowStateFromLaunch, OnlyMaximisedAndMinimisedWithoutActivationChangeTheStart) {
  const std::pair<int, ShowState> table[] = {
      {0, ShowState::Normal},  // SW_HIDE: the main window is still shown
      {1, ShowState::Normal},
      {2, ShowState::Normal},  // minimised and activated: shown normally
      {3, ShowState::Maximized},
      {6, ShowState::Normal},  // SW_MINIMIZE
      {7, ShowState::MinimizedNoActivate},
      {10, ShowState::Normal},  // the default when the launcher gave none
      {11, ShowState::Normal},
      {-1, ShowState::Normal},
  };
  for (const auto& [launch, state] : table) {
    EXPECT_EQ(ShowStateFromLaunch(launch), state) << "launch value " << launch;
  }
}

}  // namespace
}  // namespace vcl
