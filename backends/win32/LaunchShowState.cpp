/*
 * Reads the startup information, where wShowWindow means something only if its flag is set.
 */
#include "backends/win32/LaunchShowState.h"

#include "backends/win32/Win32.h"

namespace vcl::win32 {

int LaunchShowState() {
  STARTUPINFOW info{};
  info.cb = sizeof(info);
  GetStartupInfoW(&info);
  return (info.dwFlags & STARTF_USESHOWWINDOW) != 0 ? info.wShowWindow : SW_SHOWDEFAULT;
}

}  // namespace vcl::win32
