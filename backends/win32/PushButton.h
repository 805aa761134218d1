#pragma once

#include <functional>
#include <string>

#include "backends/win32/Win32.h"

namespace vcl::win32 {

// The system's BUTTON control (BS_PUSHBUTTON, a tab stop, neither default nor cancel),
// subclassed so that its focus reaches the framework. The control clicks itself on a mouse
// release and when Space is released; its parent reflects BN_CLICKED to Clicked().
class PushButton {
 public:
  using Handler = std::function<void()>;

  PushButton(HWND Parent, const RECT& Bounds, const std::wstring& Caption);
  ~PushButton();
  PushButton(const PushButton&) = delete;
  PushButton& operator=(const PushButton&) = delete;

  HWND Handle() const { return handle_; }
  static PushButton* FromHandle(HWND Handle);

  void SetClickHandler(Handler OnClick) { onClick_ = std::move(OnClick); }
  void SetFocusHandler(Handler OnFocus) { onFocus_ = std::move(OnFocus); }
  void SetFocusLostHandler(Handler OnFocusLost) { onFocusLost_ = std::move(OnFocusLost); }

  void SetCaption(const std::wstring& Caption);
  // Called by the parent on BN_CLICKED, and by the keyboard rules for Enter.
  void Clicked();

 private:
  static LRESULT CALLBACK Procedure(HWND Handle, UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam);

  HWND handle_ = nullptr;
  WNDPROC systemProcedure_ = nullptr;
  Handler onClick_;
  Handler onFocus_;
  Handler onFocusLost_;
};

}  // namespace vcl::win32
