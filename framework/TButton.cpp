#include "framework/TButton.h"

#include "framework/backend/Backend.h"
#include "framework/backend/ButtonView.h"

namespace vcl {
namespace {

// The size a new button has before it is placed, in pixels.
constexpr int DefaultWidth = 75;
constexpr int DefaultHeight = 25;

}  // namespace

TButton::TButton(TComponent* AOwner)
    : TButton(AOwner, backend::Current().CreateButtonView(*this).release()) {}

// The base owns the view; the button keeps it typed.
TButton::TButton(TComponent* AOwner, backend::ButtonView* AView)
    : TWinControl(AOwner, std::unique_ptr<backend::ControlView>(AView)), view_(*AView) {
  SetTabStop(true);
  SetBounds(0, 0, DefaultWidth, DefaultHeight);
}

TButton::~TButton() = default;

void TButton::SetCaption(const std::string& Value) {
  if (Value == caption_) return;
  caption_ = Value;
  Invalidate();
}

void TButton::Click() {
  if (onClick_) onClick_(this);
}

void TButton::MouseClicked() {
  if (spacePushed_) ShowPushed(false);
  Click();
}

bool TButton::KeyDown(TKey Key, TShiftState) {
  if (Key == TKey::Enter) {
    Click();
    return true;
  }
  if (Key != TKey::Space || view_.ClicksOnSpace()) return false;
  // Auto-repeat sends more key downs before the one key up: only the first counts.
  if (!spacePushed_) ShowPushed(true);
  return true;
}

bool TButton::KeyUp(TKey Key, TShiftState) {
  if (Key != TKey::Space || !spacePushed_) return false;
  ShowPushed(false);
  Click();
  return true;
}

void TButton::FocusLost() {
  if (spacePushed_) ShowPushed(false);
}

void TButton::ShowPushed(bool Pushed) {
  spacePushed_ = Pushed;
  view_.ShowPushed(Pushed);
}

}  // namespace vcl
