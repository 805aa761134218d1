#pragma once

#include <string>

#include "framework/TNotifyEvent.h"
#include "framework/TWinControl.h"

namespace vcl {

// A push button: a tab stop, pressed by the mouse or by Enter/Space while focused.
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

 private:
  std::string caption_;
  TNotifyEvent onClick_;
};

}  // namespace vcl
