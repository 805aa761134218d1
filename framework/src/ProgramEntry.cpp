#include "framework/src/ProgramEntry.h"

#include "framework/StartupInfo.h"
#include "framework/TApplicationScope.h"
#include "framework/WinMain.h"
#include "framework/src/DisplayConnection.h"

namespace vcl {

int ProgramEntry() {
  OpenDisplay();  // exits with 1 when there is none
  {
    TApplicationScope scope;  // destroys the application and its forms after WinMain
    char commandLine[] = "";
    WinMain(nullptr, nullptr, commandLine, StartupShowState());
  }
  return 0;
}

}  // namespace vcl
