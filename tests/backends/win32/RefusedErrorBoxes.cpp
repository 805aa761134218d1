/*
 * A hook on the constructing thread checks the class of each window about to be created, until the
 * destructor removes it.
 */
#include "RefusedErrorBoxes.h"

#include <stdexcept>
#include <string_view>

namespace fwtest {
namespace {

// A non-zero answer to HCBT_CREATEWND makes the window's creation fail.
LRESULT CALLBACK RefuseDialogs(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HCBT_CREATEWND) {
    wchar_t name[64] = {};
    GetClassNameW(reinterpret_cast<HWND>(WParam), name, 64);
    // The system's class for dialogs, message boxes included.
    if (std::wstring_view(name) == L"#32770") return 1;
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

}  // namespace

RefusedErrorBoxes::RefusedErrorBoxes()
    : hook_(SetWindowsHookExW(WH_CBT, &RefuseDialogs, nullptr, GetCurrentThreadId())) {
  // After this throw the destructor does not run, so it only ever unhooks a real hook.
  if (hook_ == nullptr) throw std::runtime_error("cannot hook the thread's windows");
}

RefusedErrorBoxes::~RefusedErrorBoxes() {
  UnhookWindowsHookEx(hook_);
}

}  // namespace fwtest
