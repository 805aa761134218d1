#include "backends/PickBackend.h"
#include "framework/ProgramEntry.h"

// Nothing of the command line is passed on: the program reads none.
int main() {
  return vcl::ProgramEntry(vcl::backend::PickBackend(), GetModuleHandleW(nullptr));
}
