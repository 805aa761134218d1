#include "framework/ProgramEntry.h"

#include <cstdio>
#include <exception>

#include "framework/StartupInfo.h"
#include "framework/TApplicationScope.h"
#include "framework/WinMain.h"
#include "framework/backend/Platform.h"

namespace vcl {

int ProgramEntry(HINSTANCE Instance) {
  backend::OpenDisplay();  // ends the process when there is none
  try {
    TApplicationScope scope;  // destroys the application and its forms after WinMain
    char commandLine[] = "";
    WinMain(Instance, nullptr, commandLine, StartupShowState());
  } catch (const std::exception& E) {
    // Only a failure while showing an error gets here, so there is no box left to use.
    std::fprintf(stderr, "imaview: %s\n", E.what());
  } catch (...) {
    std::fputs("imaview: an error could not be shown\n", stderr);
  }
  return 0;
}

}  // namespace vcl
