#include "framework/ProgramEntry.h"

#include <cstdio>
#include <exception>

#include "framework/TApplicationScope.h"
#include "framework/WinMain.h"
#include "framework/backend/Platform.h"

namespace vcl {

int ProgramEntry(HINSTANCE Instance, int LaunchShowState) {
  backend::OpenDisplay();  // ends the process when there is none
  try {
    TApplicationScope scope;  // destroys the application and its forms after WinMain
    scope.App().SetLaunchShowState(LaunchShowState);
    char commandLine[] = "";
    WinMain(Instance, nullptr, commandLine, LaunchShowState);
  } catch (const std::exception& E) {
    // Only a failure while showing an error gets here, so there is no box left to use.
    std::fprintf(stderr, "imaview: %s\n", E.what());
  } catch (...) {
    std::fputs("imaview: an error could not be shown\n", stderr);
  }
  return 0;
}

}  // namespace vcl
