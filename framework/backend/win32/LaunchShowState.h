#pragma once

namespace vcl::win32 {

// How the main window starts.
enum class StartMode { Normal, Maximized, MinimizedNoActivate };

// The show state this process was launched with: wShowWindow when the launcher set
// STARTF_USESHOWWINDOW, otherwise SW_SHOWDEFAULT (10).
int LaunchShowState();

// 3 maximised, 7 minimised without activation, anything else (0, 2 and 6 included) normal.
StartMode StartModeFor(int ShowCmd);

}  // namespace vcl::win32
