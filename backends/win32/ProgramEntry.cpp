#include "framework/ProgramEntry.h"
#include "framework/backend/Platform.h"

// Nothing of the command line is passed on: the program reads none.
int main() {
  return vcl::ProgramEntry(GetModuleHandleW(nullptr), vcl::backend::StartupShowState());
}
