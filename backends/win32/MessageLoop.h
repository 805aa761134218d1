#pragma once

#include <functional>

#include "backends/win32/Win32.h"

namespace vcl::win32 {

// The thread's message loop: GetMessage, TranslateMessage, DispatchMessage, with the
// framework's keyboard rules given the key messages first. No dialog manager runs here. A
// WM_QUIT is reported to the core, which ends its loop.
class MessageLoop {
 public:
  // Returns true when it dealt with the message itself, which then goes no further.
  using KeyFilter = std::function<bool(const MSG& Message)>;

  static void SetKeyFilter(KeyFilter Filter);
  // Waits for one message and handles it.
  static void HandleOne();
  // Handles every message waiting, without waiting.
  static void HandlePending();

 private:
  static void Dispatch(const MSG& Message);
};

}  // namespace vcl::win32
