#pragma once

namespace vcl {

// How a form appears when it is shown.
enum class ShowState { Normal, Maximized, MinimizedNoActivate };

// The one reading of a launch show state: 3 (SW_SHOWMAXIMIZED) maximised, 7
// (SW_SHOWMINNOACTIVE) minimised without activation, every other value (0, 2, 6, 11 ...) normal.
ShowState ShowStateFromLaunch(int LaunchValue);

}  // namespace vcl
