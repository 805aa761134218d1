#pragma once

#include <vector>

#include "backends/win32/Win32.h"

namespace vcl::win32 {

// While a modal box is up: the thread's other top-level windows are disabled (the box itself
// disables only its owner), and afterwards they are enabled again and the window that was
// active and the control that had the focus get them back.
class ModalWindowState {
 public:
  // Owner is left to the box, which disables and enables it itself.
  explicit ModalWindowState(HWND Owner);
  ~ModalWindowState();
  ModalWindowState(const ModalWindowState&) = delete;
  ModalWindowState& operator=(const ModalWindowState&) = delete;

 private:
  HWND active_;
  HWND focus_;
  std::vector<HWND> disabled_;
};

}  // namespace vcl::win32
