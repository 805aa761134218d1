/*
 * Wraps a system button by replacing its window procedure with one that finds the owning object.
 * The constructor creates the control, stores the object's address in the window's user data and
 * keeps the old procedure. From then on Procedure looks up the object and hands each message to
 * Message, which passes it on to the system procedure and adds the focus callbacks. When the
 * window is destroyed, the hook is undone and handle_ becomes null, while the object lives on.
 */
#include "backends/win32/PushButton.h"

#include "framework/backend/GuardedCall.h"
#include "runtime/Exception.h"

namespace vcl::win32 {

PushButton::PushButton(HWND Parent, const RECT& Bounds, const std::wstring& Caption) {
  handle_ = CreateWindowExW(0, L"BUTTON", Caption.c_str(),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_PUSHBUTTON,
                            Bounds.left, Bounds.top, Bounds.right - Bounds.left,
                            Bounds.bottom - Bounds.top, Parent, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
  if (handle_ == nullptr) throw runtime::Exception("Error creating window");
  // The address goes in before the procedure is replaced, so Procedure finds its object from the
  // first message it gets.
  SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  systemProcedure_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
}

PushButton::~PushButton() {
  if (handle_ != nullptr) DestroyWindow(handle_);
}

PushButton* PushButton::FromHandle(HWND Handle) {
  if (Handle == nullptr) return nullptr;
  // User data of another kind of window may hold something else, so the procedure is compared
  // before the value is cast.
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Handle, GWLP_WNDPROC)) != &Procedure) {
    return nullptr;
  }
  return reinterpret_cast<PushButton*>(GetWindowLongPtrW(Handle, GWLP_USERDATA));
}

void PushButton::SetCaption(const std::wstring& Caption) {
  SetWindowTextW(handle_, Caption.c_str());
}

void PushButton::Clicked() {
  if (onClick_) onClick_();
}

LRESULT PushButton::Message(UINT Msg, WPARAM WParam, LPARAM LParam) {
  switch (Msg) {
    case WM_SETFOCUS: {
      // The system control handles the focus change first, so the callback runs with the button
      // already in its new state.
      const LRESULT result = CallWindowProcW(systemProcedure_, handle_, Msg, WParam, LParam);
      if (onFocus_) onFocus_();
      return result;
    }
    case WM_KILLFOCUS: {
      const LRESULT result = CallWindowProcW(systemProcedure_, handle_, Msg, WParam, LParam);
      if (onFocusLost_) onFocusLost_();
      return result;
    }
    case WM_NCDESTROY: {
      // Destroyed with its parent: the object stays until its owner lets it go.
      const HWND handle = handle_;
      // With handle_ null the destructor does not destroy the window again; the local copy still
      // carries this last message to the system procedure.
      handle_ = nullptr;
      SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProcedure_));
      SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
      return CallWindowProcW(systemProcedure_, handle, Msg, WParam, LParam);
    }
    default:
      return CallWindowProcW(systemProcedure_, handle_, Msg, WParam, LParam);
  }
}

LRESULT CALLBACK PushButton::Procedure(HWND Handle, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* self = reinterpret_cast<PushButton*>(GetWindowLongPtrW(Handle, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(Handle, Msg, WParam, LParam);
  return backend::GuardedCall<LRESULT>(0, [&] { return self->Message(Msg, WParam, LParam); });
}

}  // namespace vcl::win32
