#pragma once

#include "framework/backend/ControlView.h"

namespace vcl::backend {

// A push button. Clicks of the mouse reach TButton::Click from the backend; keys go to
// TForm::KeyDown/KeyUp, which decide when the focused button is pressed.
class ButtonView : public ControlView {
 public:
  // True when the platform's own button already clicks on the release of Space (and shows
  // itself pushed meanwhile): then the framework leaves Space to it.
  virtual bool ClicksOnSpace() const = 0;
  // Shows the button pushed in or out, while Space is held on it. Out also ends a press of the
  // mouse held on it: Space's release clicked for both.
  virtual void ShowPushed(bool Pushed) = 0;
};

}  // namespace vcl::backend
