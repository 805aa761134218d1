#include "framework/src/ProgramEntry.h"

#include "framework/StartupInfo.h"
#include "framework/TApplicationScope.h"
#include "framework/WinMain.h"

namespace vcl {

int ProgramEntry() {
  TApplicationScope scope;
  char commandLine[] = "";
  WinMain(nullptr, nullptr, commandLine, StartupShowState());
  return 0;
}

}  // namespace vcl
