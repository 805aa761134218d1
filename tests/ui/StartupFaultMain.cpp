// The program with a start-up that fails, to watch WinMain report it. It is linked without
// TForm1's form description, so creating the main window raises an Exception; with the
// argument "other" the main window's memory cannot be had (std::bad_alloc) before that.
// Each error box is printed to stdout and closed at once; with "box-fails" showing the
// box then fails as well, as it could for want of memory: on a surface backend the wait fails
// while the box is up, on Win32 the system cannot make the box at all.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "ErrorBoxWatch.h"
#include "framework/ProgramEntry.h"
#include "PlatformForTests.h"
#include "ui/Unit1.h"
#ifdef _WIN32
#include "RefusedErrorBoxes.h"
#endif

namespace {

bool failFormAllocation = false;

}  // namespace

// Every allocation passes here; only the main window's storage can be made to fail, and
// only once, so the failure lands on one allocation of the form's size and no later one.
void* operator new(std::size_t Size) {
  if (failFormAllocation && Size == sizeof(ui::TForm1)) {
    failFormAllocation = false;
    throw std::bad_alloc();
  }
  void* block = std::malloc(Size == 0 ? 1 : Size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void operator delete(void* Block) noexcept {
  std::free(Block);
}
void operator delete(void* Block, std::size_t) noexcept {
  std::free(Block);
}

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  failFormAllocation = mode == "other";
  const bool boxFails = mode == "box-fails";
#ifdef _WIN32
  // An error cannot leave the system's box from inside it; the box fails by not coming up.
  const auto refused = boxFails ? std::make_unique<fwtest::RefusedErrorBoxes>() : nullptr;
#endif
  fwtest::SetErrorBoxWatcher([boxFails](const fwtest::TShownErrorBox& Box) {
    std::printf("box caption=[%s] text=[%s]\n", Box.Caption.c_str(), Box.Text.c_str());
    std::fflush(stdout);
    fwtest::CloseShownErrorBox();
    if (boxFails) throw std::runtime_error("the error box failed");
  });
  // What the framework's own main does.
  return vcl::ProgramEntry(fwtest::PlatformForTests());
}
