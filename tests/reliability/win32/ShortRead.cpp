// A full 1.ima whose reading ends halfway: the first read gets half of what it asks, the next
// nothing. Windows has no file that does this by itself, so the executable's ReadFile is
// redirected while the row's click runs; the program's code is the same.
#include <windows.h>

#include <memory>

#include "SampleFileFaults.h"
#include "image/ImageConstants.h"
#include "win32/ImportedFunction.h"

namespace reliability {
namespace {

class ShortReads {
 public:
  ShortReads()
      : readFile_("kernel32.dll", "ReadFile",
                  reinterpret_cast<ImportedFunction::Function>(&HalfThenEnd)) {
    original = reinterpret_cast<decltype(&ReadFile)>(readFile_.Original());
    served = false;
  }

 private:
  static BOOL WINAPI HalfThenEnd(HANDLE File, LPVOID Buffer, DWORD Count, LPDWORD Got,
                                 LPOVERLAPPED Overlapped) {
    if (served) {
      if (Got != nullptr) *Got = 0;
      return TRUE;
    }
    served = true;
    return original(File, Buffer, Count / 2, Got, Overlapped);
  }
  static inline decltype(&ReadFile) original = nullptr;
  static inline bool served = false;
  ImportedFunction readFile_;
};

}  // namespace

Held ShortRead() {
  Bytes(image::SampleBytes);
  return std::make_shared<ShortReads>();
}

}  // namespace reliability
