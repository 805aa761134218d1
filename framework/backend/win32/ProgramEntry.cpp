#include <cstdio>
#include <exception>

#include "framework/StartupInfo.h"
#include "framework/TApplicationScope.h"
#include "framework/WinMain.h"
#include "framework/backend/Platform.h"

// The process's entry: the application exists around the program's WinMain, which gets the
// module's instance and the launch show state; it reads nothing of the command line.
int main() {
  vcl::backend::OpenDisplay();
  try {
    const vcl::TApplicationScope scope;
    char commandLine[] = "";
    WinMain(GetModuleHandleW(nullptr), nullptr, commandLine, vcl::StartupShowState());
  } catch (const std::exception& E) {
    // Only a failure while showing an error gets here, so there is no box left to use.
    std::fprintf(stderr, "imaview: %s\n", E.what());
  } catch (...) {
    std::fputs("imaview: an error could not be shown\n", stderr);
  }
  return 0;
}
