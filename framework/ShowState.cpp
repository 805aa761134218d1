#include "framework/ShowState.h"

namespace vcl {
namespace {

// The two launch values that change how the main form starts.
constexpr int LaunchMaximized = 3;
constexpr int LaunchMinimizedNoActivate = 7;

}  // namespace

ShowState ShowStateFromLaunch(int LaunchValue) {
  switch (LaunchValue) {
    case LaunchMaximized:
      return ShowState::Maximized;
    case LaunchMinimizedNoActivate:
      return ShowState::MinimizedNoActivate;
    default:
      return ShowState::Normal;
  }
}

}  // namespace vcl
