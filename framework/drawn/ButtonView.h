#pragma once

#include "framework/backend/ButtonView.h"
#include "framework/drawn/ControlView.h"
#include "framework/drawn/PointerTarget.h"

namespace vcl {
class TButton;
}

namespace vcl::drawn {

// A push button drawn by the core: a raised face with its caption in the form's font, pushed
// in while the left button or Space holds it, with a dotted focus rectangle while focused. A
// press gives it the focus; a release over it clicks it.
class ButtonView : public ControlView<backend::ButtonView>, public PointerTarget {
 public:
  explicit ButtonView(TButton& Button);

  // Space is the core's: it clicks once on release, however long it is held.
  bool ClicksOnSpace() const override { return false; }
  void ShowPushed(bool Pushed) override;

  void Paint(backend::GraphicsDriver& G, const backend::Rect& Area) override;
  PointerHit TargetAt(backend::Point At) override;

  void Press(backend::Point At, backend::MouseButton Button) override;
  void Move(backend::Point At) override;
  void Release(backend::Point At, backend::MouseButton Button) override;
  void Cancel() override;

 private:
  void SetHeld(bool Held);

  TButton& button_;
  bool keyPushed_ = false;   // Space holds it
  bool pressed_ = false;     // the left button went down on it and is held
  bool held_ = false;        // ... and the pointer is on it now
};

}  // namespace vcl::drawn
