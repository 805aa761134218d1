/*
 * Records the active window, the focus and the thread's enabled windows, then disables those
 * windows until the object is destroyed.
 */
#include "backends/win32/ModalWindowState.h"

namespace vcl::win32 {
namespace {

struct Collection {
  HWND owner;
  std::vector<HWND>* windows;
};

BOOL CALLBACK CollectEnabled(HWND Window, LPARAM Data) {
  auto* collection = reinterpret_cast<Collection*>(Data);
  // Windows already disabled are not recorded, so the destructor doesn't enable what someone else
  // had disabled.
  if (Window != collection->owner && IsWindowVisible(Window) && IsWindowEnabled(Window)) {
    collection->windows->push_back(Window);
  }
  return TRUE;
}

}  // namespace

ModalWindowState::ModalWindowState(HWND Owner) : active_(GetActiveWindow()), focus_(GetFocus()) {
  Collection collection{Owner, &disabled_};
  EnumThreadWindows(GetCurrentThreadId(), &CollectEnabled, reinterpret_cast<LPARAM>(&collection));
  for (const HWND window : disabled_) EnableWindow(window, FALSE);
}

ModalWindowState::~ModalWindowState() {
  for (const HWND window : disabled_) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  // Comes after the enabling, since a disabled window can't take the focus; handles destroyed
  // meanwhile are skipped.
  if (active_ != nullptr && IsWindow(active_)) SetActiveWindow(active_);
  if (focus_ != nullptr && IsWindow(focus_)) SetFocus(focus_);
}

}  // namespace vcl::win32
