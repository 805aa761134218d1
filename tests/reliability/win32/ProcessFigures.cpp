#include "ProcessFigures.h"

#include <windows.h>

namespace reliability {

int OpenFileDescriptors() {
  DWORD handles = 0;
  GetProcessHandleCount(GetCurrentProcess(), &handles);
  return static_cast<int>(handles);
}

bool LeaksFound() {
  return false;  // no LeakSanitizer in the Windows build
}

}  // namespace reliability
