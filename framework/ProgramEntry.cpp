#include "framework/ProgramEntry.h"

#include <cstdio>
#include <exception>

#include "framework/TApplicationScope.h"
#include "framework/WinMain.h"
#include "framework/backend/Backend.h"

namespace vcl {

int ProgramEntry(std::unique_ptr<backend::Backend> Platform, HINSTANCE Instance) {
  try {
    const backend::BackendScope installed(std::move(Platform));
    TApplicationScope scope;  // destroys the application and its forms after WinMain
    const int launchShowState = installed.Get().LaunchShowState();
    scope.App().SetLaunchShowState(launchShowState);
    char commandLine[] = "";
    WinMain(Instance, nullptr, commandLine, launchShowState);
  } catch (const std::exception& E) {
    // Only a failure while showing an error gets here, so there is no box left to use.
    std::fprintf(stderr, "imaview: %s\n", E.what());
  } catch (...) {
    std::fputs("imaview: an error could not be shown\n", stderr);
  }
  return 0;
}

}  // namespace vcl
