/*
 * Shows a modal message box and lets a watcher observe it. MessageBoxW blocks in its own message
 * loop, so Show starts a timer beforehand; its callback, BoxWaiting, runs inside that loop, finds
 * the box and hands the watcher a description. The watcher can call PressOK to close the box,
 * which lets Show return. Boxes are found by searching the current thread's windows, so these
 * calls belong on the thread that shows the box.
 */
#include "framework/backend/win32/ErrorBox.h"

#include <utility>

#include "framework/backend/GuardedCall.h"
#include "framework/backend/win32/ModalWindowState.h"
#include "framework/backend/win32/WideText.h"

namespace vcl::win32 {
namespace {

ErrorBox::Watcher& CurrentWatcher() {
  static ErrorBox::Watcher watcher;
  return watcher;
}

// The window class of the system's dialogs, message boxes among them.
constexpr const wchar_t* DialogClass = L"#32770";

std::wstring ClassOf(HWND Window) {
  // Zeroed, so a failed call yields an empty class name.
  wchar_t name[64] = {};
  GetClassNameW(Window, name, 64);
  return name;
}

BOOL CALLBACK FindDialog(HWND Window, LPARAM Data) {
  if (ClassOf(Window) != DialogClass || !IsWindowVisible(Window)) return TRUE;
  *reinterpret_cast<HWND*>(Data) = Window;
  // FALSE ends the enumeration at the first match; TRUE above moves on to the next window.
  return FALSE;
}

// Runs from the box's own loop once no other message waits: the box is up and idle.
void CALLBACK BoxWaiting(HWND, UINT, UINT_PTR Timer, DWORD) {
  const HWND box = ErrorBox::ShownWindow();
  if (box == nullptr) return;  // not on screen yet
  // The timer repeats until killed, so stopping it before the call gives the watcher each box
  // once, even if the watcher runs messages itself.
  KillTimer(nullptr, Timer);
  // A copy: the watcher may replace itself.
  const ErrorBox::Watcher watcher = CurrentWatcher();
  if (watcher) backend::GuardedCall([&] { watcher(ErrorBox::Describe(box)); });
}

std::wstring TextOf(HWND Window) {
  // One extra character for the terminator, which the resize then drops: "OK" needs 3 and ends
  // with size 2.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(Window, text.data(), static_cast<int>(text.size()))));
  return text;
}

BOOL CALLBACK DescribeChild(HWND Child, LPARAM Data) {
  auto* box = reinterpret_cast<TShownErrorBox*>(Data);
  if (!IsWindowVisible(Child)) return TRUE;
  const std::wstring className = ClassOf(Child);
  const LONG_PTR style = GetWindowLongPtrW(Child, GWL_STYLE);
  if (_wcsicmp(className.c_str(), L"Button") == 0) {
    box->Buttons.push_back(Narrow(TextOf(Child)));
  } else if (_wcsicmp(className.c_str(), L"Static") == 0) {
    // The icon and the message are both Static controls; only the style tells them apart.
    if ((style & SS_TYPEMASK) == SS_ICON) {
      const auto icon = reinterpret_cast<HICON>(SendMessageW(Child, STM_GETICON, 0, 0));
      // System icons loaded with a null module are shared, so equal handles mean the same icon.
      box->StopIcon = icon != nullptr && icon == LoadIconW(nullptr, MAKEINTRESOURCEW(32513));
    } else {
      box->Text = Narrow(TextOf(Child));
    }
  }
  return TRUE;
}

}  // namespace

TShownErrorBox ErrorBox::Describe(HWND Box) {
  TShownErrorBox shown;
  shown.Caption = Narrow(TextOf(Box));
  EnumChildWindows(Box, &DescribeChild, reinterpret_cast<LPARAM>(&shown));
  // Modal: no other window of the thread takes input while the box is up.
  const auto check = [](HWND Window, LPARAM Data) -> BOOL {
    auto* box = reinterpret_cast<HWND*>(Data);
    // box[0] is the window to skip; box[1] receives any other window that could still take input.
    if (Window != box[0] && IsWindowVisible(Window) && IsWindowEnabled(Window)) box[1] = Window;
    return TRUE;
  };
  HWND windows[2] = {Box, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), check, reinterpret_cast<LPARAM>(windows));
  const HWND owner = GetWindow(Box, GW_OWNER);
  // A box without an owner counts as not modal, even when no other window is enabled.
  shown.Modal = windows[1] == nullptr && owner != nullptr && !IsWindowEnabled(owner);
  return shown;
}

void ErrorBox::Show(HWND Owner, const std::string& Caption, const std::string& Text) {
  const ModalWindowState modal(Owner);
  UINT_PTR watch = 0;
  if (CurrentWatcher()) watch = SetTimer(nullptr, 0, 0, &BoxWaiting);
  MessageBoxW(Owner, Widen(Text).c_str(), Widen(Caption).c_str(), MB_OK | MB_ICONHAND);
  // Needed when the box closed before BoxWaiting found it; otherwise the timer would go on firing.
  if (watch != 0) KillTimer(nullptr, watch);
}

ErrorBox::Watcher ErrorBox::SetWatcher(Watcher OnShown) {
  return std::exchange(CurrentWatcher(), std::move(OnShown));
}

HWND ErrorBox::ShownWindow() {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), &FindDialog, reinterpret_cast<LPARAM>(&box));
  return box;
}

bool ErrorBox::PressOK() {
  const HWND box = ShownWindow();
  if (box == nullptr) return false;
  // Posted rather than sent, so a watcher can return from the timer callback before the box
  // handles the click.
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  return true;
}

}  // namespace vcl::win32
