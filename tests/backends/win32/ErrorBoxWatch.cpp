// The Win32 error box, the system's message box: a thread hook sees each dialog made, a timer
// waits until it is up and idle, and the box is read through its windows.
#include "ErrorBoxWatch.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/backend/GuardedCall.h"
#include "backends/win32/Win32.h"
#include "backends/win32/WideText.h"

namespace fwtest {
namespace {

using vcl::win32::Narrow;

// The window class of the system's dialogs, message boxes among them.
constexpr const wchar_t* DialogClass = L"#32770";

std::wstring ClassOf(HWND Window) {
  wchar_t name[64] = {};
  GetClassNameW(Window, name, 64);
  return name;
}

std::wstring TextOf(HWND Window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(Window, text.data(), static_cast<int>(text.size()))));
  return text;
}

BOOL CALLBACK FindDialog(HWND Window, LPARAM Data) {
  if (ClassOf(Window) != DialogClass || !IsWindowVisible(Window)) return TRUE;
  *reinterpret_cast<HWND*>(Data) = Window;
  return FALSE;
}

// The message box this thread shows now, or null.
HWND ShownBox() {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&box));
  return box;
}

BOOL CALLBACK DescribeChild(HWND Child, LPARAM Data) {
  auto* box = reinterpret_cast<TShownErrorBox*>(Data);
  if (!IsWindowVisible(Child)) return TRUE;
  const std::wstring className = ClassOf(Child);
  const LONG_PTR style = GetWindowLongPtrW(Child, GWL_STYLE);
  if (_wcsicmp(className.c_str(), L"Button") == 0) {
    box->Buttons.push_back(Narrow(TextOf(Child)));
  } else if (_wcsicmp(className.c_str(), L"Static") == 0) {
    if ((style & SS_TYPEMASK) == SS_ICON) {
      const auto icon = reinterpret_cast<HICON>(SendMessageW(Child, STM_GETICON, 0, 0));
      box->StopIcon = icon != nullptr && icon == LoadIconW(nullptr, MAKEINTRESOURCEW(32513));
    } else {
      box->Text = Narrow(TextOf(Child));
    }
  }
  return TRUE;
}

TShownErrorBox Describe(HWND Box) {
  TShownErrorBox shown;
  shown.Caption = Narrow(TextOf(Box));
  EnumChildWindows(Box, &DescribeChild, reinterpret_cast<LPARAM>(&shown));
  // Modal: no other window of the thread takes input while the box is up.
  const auto check = [](HWND Window, LPARAM Data) -> BOOL {
    auto* box = reinterpret_cast<HWND*>(Data);
    if (Window != box[0] && IsWindowVisible(Window) && IsWindowEnabled(Window)) box[1] = Window;
    return TRUE;
  };
  HWND windows[2] = {Box, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), check, reinterpret_cast<LPARAM>(windows));
  const HWND owner = GetWindow(Box, GW_OWNER);
  shown.Modal = windows[1] == nullptr && owner != nullptr && !IsWindowEnabled(owner);
  return shown;
}

TErrorBoxWatcher watcher;
// The dialogs made and not yet seen up, each with the timer that waits for it.
std::vector<std::pair<HWND, UINT_PTR>> waiting;

// Runs from the box's own loop once no other message waits: once the box is up, it is idle.
void CALLBACK BoxWaiting(HWND, UINT, UINT_PTR Timer, DWORD) {
  const auto entry = std::find_if(waiting.begin(), waiting.end(),
                                  [Timer](const auto& Waiting) { return Waiting.second == Timer; });
  const HWND box = entry != waiting.end() ? entry->first : nullptr;
  if (box != nullptr && IsWindow(box) && !IsWindowVisible(box)) return;  // not on screen yet
  KillTimer(nullptr, Timer);
  if (entry != waiting.end()) waiting.erase(entry);
  if (box == nullptr || !IsWindow(box)) return;  // gone before it was shown
  // A copy: the watcher may replace itself.
  const TErrorBoxWatcher current = watcher;
  if (current) vcl::backend::GuardedCall([&] { current(Describe(box)); });
}

LRESULT CALLBACK SeeDialogsMade(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HCBT_CREATEWND) {
    const auto window = reinterpret_cast<HWND>(WParam);
    if (ClassOf(window) == DialogClass) {
      if (const UINT_PTR timer = SetTimer(nullptr, 0, 0, &BoxWaiting)) {
        waiting.emplace_back(window, timer);
      }
    }
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

struct Unhook {
  void operator()(HHOOK Hook) const { UnhookWindowsHookEx(Hook); }
};
// The hook on this thread's windows, while a watcher is set.
std::unique_ptr<std::remove_pointer_t<HHOOK>, Unhook> hook;

}  // namespace

TErrorBoxWatcher SetErrorBoxWatcher(TErrorBoxWatcher Watcher) {
  if (Watcher && !hook) {
    hook.reset(SetWindowsHookExW(WH_CBT, &SeeDialogsMade, nullptr, GetCurrentThreadId()));
  } else if (!Watcher) {
    hook.reset();
  }
  return std::exchange(watcher, std::move(Watcher));
}

bool CloseShownErrorBox() {
  const HWND box = ShownBox();
  if (box == nullptr) return false;
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  return true;
}

}  // namespace fwtest
