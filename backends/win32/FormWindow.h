#pragma once

#include <functional>
#include <string>

#include "backends/win32/ContainerWindow.h"

namespace vcl::win32 {

// A form's top-level window: sizeable frame, caption bar, system menu, minimise and maximise
// buttons, owned by the application window and so without a task bar button of its own.
// Closing it (frame, system menu, Alt+F4) asks the framework; Escape means nothing to it.
class FormWindow : public ContainerWindow {
 public:
  using BoundsHandler = std::function<void(const RECT& Outer)>;

  // Outer is the frame's rectangle in screen coordinates.
  FormWindow(HWND Owner, const RECT& Outer, const std::wstring& Caption);

  void SetActivateHandler(Handler OnActivate) { onActivate_ = std::move(OnActivate); }
  void SetCloseHandler(Handler OnClose) { onClose_ = std::move(OnClose); }
  // The user or the system moved or resized the frame.
  void SetBoundsHandler(BoundsHandler OnBounds) { onBounds_ = std::move(OnBounds); }

  void SetCaption(const std::wstring& Caption);
  // Moves the frame without telling the bounds handler: the framework asked for it.
  void Place(const RECT& Outer);
  void Hide();
  bool Shown() const;

 protected:
  LRESULT Message(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  Handler onActivate_;
  Handler onClose_;
  BoundsHandler onBounds_;
  bool placing_ = false;
};

}  // namespace vcl::win32
