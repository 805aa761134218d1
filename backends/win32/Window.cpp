/*
 * Ties a window to its C++ object and routes its messages there. Create passes the object's
 * address along, Procedure stores it in the user data at WM_NCCREATE, and later messages find it
 * there and go to the virtual Message. Default is where a message ends up that no override
 * handles. After WM_NCDESTROY the tie is cut from both sides.
 */
#include "backends/win32/Window.h"

#include "framework/backend/GuardedCall.h"
#include "runtime/Exception.h"

namespace vcl::win32 {

Window::~Window() {
  // DestroyWindow sends its messages during this destructor, when the derived part is already
  // gone, so they reach Window::Message and not an override.
  if (handle_ != nullptr) DestroyWindow(handle_);
}

Window* Window::FromHandle(HWND Handle) {
  if (Handle == nullptr) return nullptr;
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Handle, GWLP_WNDPROC)) != &Procedure) {
    return nullptr;
  }
  return reinterpret_cast<Window*>(GetWindowLongPtrW(Handle, GWLP_USERDATA));
}

RECT Window::OuterRect() const {
  RECT rect{};
  GetWindowRect(handle_, &rect);
  return rect;
}

RECT Window::ClientRect() const {
  RECT rect{};
  GetClientRect(handle_, &rect);
  return rect;
}

void Window::Create(const WindowClass& Class, DWORD ExStyle, DWORD Style, const RECT& Bounds,
                    HWND Parent, const std::wstring& Text) {
  const HWND created =
      CreateWindowExW(ExStyle, Class.Name(), Text.c_str(), Style, Bounds.left, Bounds.top,
                      Bounds.right - Bounds.left, Bounds.bottom - Bounds.top, Parent, nullptr,
                      GetModuleHandleW(nullptr), this);
  // handle_ is not set here: Procedure has already done it while CreateWindowExW was running.
  if (created == nullptr) throw runtime::Exception("Error creating window");
}

LRESULT Window::Message(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return Default(Msg, WParam, LParam);
}

LRESULT Window::Default(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return DefWindowProcW(handle_, Msg, WParam, LParam);
}

LRESULT CALLBACK Window::Procedure(HWND Handle, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(Handle, GWLP_USERDATA));
  if (Msg == WM_NCCREATE) {
    self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
    // Set before the message is dispatched, because Default needs handle_ even during creation.
    self->handle_ = Handle;
    SetWindowLongPtrW(Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  // A top-level window can get messages before WM_NCCREATE, when no object is known yet.
  if (self == nullptr) return DefWindowProcW(Handle, Msg, WParam, LParam);
  const LRESULT result =
      backend::GuardedCall<LRESULT>(0, [&] { return self->Message(Msg, WParam, LParam); });
  // Done after Message, which still needs handle_ for this last message; the object must therefore
  // still exist when Message returns.
  if (Msg == WM_NCDESTROY) {
    SetWindowLongPtrW(Handle, GWLP_USERDATA, 0);
    self->handle_ = nullptr;
  }
  return result;
}

}  // namespace vcl::win32
