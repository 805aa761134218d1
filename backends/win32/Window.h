#pragma once

#include <string>

#include "backends/win32/WindowClass.h"

namespace vcl::win32 {

// A window of one of this backend's classes, tied to this object from WM_NCCREATE on.
// Every message goes to Message(); no exception leaves the window procedure.
class Window {
 public:
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return handle_; }
  // The object behind one of our windows, or null for any other window.
  static Window* FromHandle(HWND Handle);

  // The window's size and position, outer or client.
  RECT OuterRect() const;
  RECT ClientRect() const;

  // The procedure of every window class of this backend.
  static LRESULT CALLBACK Procedure(HWND Handle, UINT Msg, WPARAM WParam, LPARAM LParam);

 protected:
  Window() = default;
  // Creates the window; Parent is the owner for a top-level window.
  void Create(const WindowClass& Class, DWORD ExStyle, DWORD Style, const RECT& Bounds, HWND Parent,
              const std::wstring& Text);
  // Handles one message; the default is DefWindowProcW.
  virtual LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT Default(UINT Msg, WPARAM WParam, LPARAM LParam);

 private:
  HWND handle_ = nullptr;
};

}  // namespace vcl::win32
