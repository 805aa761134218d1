#pragma once

#include <functional>
#include <string>

#include "backends/win32/ContainerWindow.h"
#include "backends/win32/DpiMetrics.h"
#include "framework/backend/Geometry.h"

namespace vcl::win32 {

// A form's top-level window: sizeable frame, caption bar, system menu, minimise and maximise
// buttons, owned by the application window and so without a task bar button of its own.
// Closing it (frame, system menu, Alt+F4) asks the framework, unless the window is disabled;
// Escape means nothing to it. Its frame and everything in it are at the resolution of the
// screen it is on, which comes with WM_DPICHANGED.
class FormWindow : public ContainerWindow {
 public:
  // The client area's corner on the screen and its size.
  using BoundsHandler = std::function<void(POINT ClientOrigin, SIZE ClientSize)>;
  // The new resolution, and the outer rectangle the system suggests for it: null when the
  // window reached the other screen by the framework's own placing, which stands.
  using DpiHandler = std::function<void(int Dpi, const RECT* Suggested)>;

  explicit FormWindow(HWND Owner);

  void SetActivateHandler(Handler OnActivate) { onActivate_ = std::move(OnActivate); }
  void SetCloseHandler(Handler OnClose) { onClose_ = std::move(OnClose); }
  // The user or the system moved or resized the frame.
  void SetBoundsHandler(BoundsHandler OnBounds) { onBounds_ = std::move(OnBounds); }
  void SetDpiHandler(DpiHandler OnDpi) { onDpi_ = std::move(OnDpi); }

  // The resolution of the window's screen; and the resolution of the form window any window
  // is in (the system's for a window in no form).
  int Dpi() const { return dpi_; }
  static int DpiOf(HWND Any);
  // The frame around the client area at the window's resolution.
  backend::FrameExtents Frame() const;

  void SetCaption(const std::wstring& Caption);
  // Puts the client area at Client (screen coordinates) without telling the bounds handler:
  // the framework asked for it.
  void PlaceClient(const backend::Rect& Client);
  // Moves the frame to Outer as the system asks, telling the bounds handler.
  void MoveFrame(const RECT& Outer);
  void Hide();

 protected:
  LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  void ReportBounds();

  Handler onActivate_;
  Handler onClose_;
  BoundsHandler onBounds_;
  DpiHandler onDpi_;
  int dpi_ = BaseDpi;  // until the window exists
  bool placing_ = false;
};

}  // namespace vcl::win32
