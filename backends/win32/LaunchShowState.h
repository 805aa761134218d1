#pragma once

namespace vcl::win32 {

// The show state this process was launched with: wShowWindow when the launcher set
// STARTF_USESHOWWINDOW, otherwise SW_SHOWDEFAULT (10).
int LaunchShowState();

}  // namespace vcl::win32
