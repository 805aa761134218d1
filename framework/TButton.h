#pragma once

#include <string>

#include "framework/TNotifyEvent.h"
#include "framework/TWinControl.h"

namespace vcl {

namespace backend {
class ButtonView;
class CoreEvents;
}  // namespace backend

// A push button: a tab stop, pressed by the mouse, by Enter while focused (on key down) or by
// Space while focused (once, when it is released, however long it was held). The mouse and
// Space push it in together once, as a platform button has one pushed state: the first of
// them to be released clicks it, the other then does nothing.
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);
  ~TButton() override;

  const std::string& Caption() const { return caption_; }
  // Shown literally: '&' marks no accelerator.
  void SetCaption(const std::string& Value);

  const TNotifyEvent& OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent Handler) { onClick_ = std::move(Handler); }

  // Runs OnClick, if set. Errors propagate to the caller.
  void Click();

  // Held down by Space now.
  bool SpacePushed() const { return spacePushed_; }

 private:
  friend class backend::CoreEvents;  // the mouse's clicks

  // The mouse clicked it: a push by Space ends with this click.
  void MouseClicked();
  // Enter clicks; Space pushes the button in until it is released (the key's auto-repeat
  // changes nothing) and clicks then, unless the focus left meanwhile.
  bool KeyDown(TKey Key, TShiftState Shift) override;
  bool KeyUp(TKey Key, TShiftState Shift) override;
  void FocusLost() override;

  TButton(TComponent* AOwner, backend::ButtonView* AView);
  void ShowPushed(bool Pushed);

  backend::ButtonView& view_;
  std::string caption_;
  TNotifyEvent onClick_;
  bool spacePushed_ = false;
};

}  // namespace vcl
