/*
 * Ties a TButton to a system push button: clicks and focus changes go from the window to the
 * framework's CoreEvents, while font, caption and pushed look go the other way.
 */
#include "backends/win32/ButtonView.h"

#include "framework/TButton.h"
#include "framework/backend/CoreEvents.h"
#include "backends/win32/ApplicationHost.h"
#include "backends/win32/WideText.h"

namespace vcl::win32 {

ButtonView::ButtonView(TButton& Button) : WindowedControlView(Button), owner_(Button) {
  // A child window cannot exist without a parent, so it starts in the parking window.
  button_ = std::make_unique<PushButton>(ApplicationHost::Parking(), RECT{}, L"");
  Native().SetWindow(button_->Handle());
  button_->SetClickHandler([this] { backend::CoreEvents::Clicked(owner_); });
  button_->SetFocusHandler([this] { backend::CoreEvents::FocusReceived(owner_); });
  button_->SetFocusLostHandler([this] { backend::CoreEvents::FocusLost(owner_); });
}

void ButtonView::Place() {
  const HFONT font = FormFont();
  // Sent only when the font differs, sparing the button needless work at each placing.
  if (font != nullptr &&
      reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0)) != font) {
    SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  WindowedControlView::Place();
}

void ButtonView::Invalidate() {
  // The caption is the control's own text.
  button_->SetCaption(Widen(owner_.Caption()));
  WindowedControlView::Invalidate();
}

void ButtonView::ShowPushed(bool Pushed) {
  // Changes only the look; no click is reported.
  SendMessageW(Handle(), BM_SETSTATE, Pushed ? TRUE : FALSE, 0);
}

}  // namespace vcl::win32
