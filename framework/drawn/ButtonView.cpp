#include "framework/drawn/ButtonView.h"

#include "framework/TButton.h"
#include "framework/TForm.h"
#include "framework/backend/CoreEvents.h"
#include "framework/backend/GraphicsDriver.h"
#include "framework/drawn/ClassicLook.h"
#include "framework/drawn/FormView.h"

namespace vcl::drawn {
namespace {

constexpr int FocusInset = 4;  // from the edge to the dotted focus rectangle, in lines
constexpr int CaptionInset = 2;  // the caption is clipped this far inside the edge

}  // namespace

ButtonView::ButtonView(TButton& Button) : ControlView(Button), button_(Button) {}

void ButtonView::ShowPushed(bool Pushed) {
  // Space's release clicks for a press of the mouse held meanwhile too: that press is over.
  if (!Pushed && pressed_) Cancel();
  if (Pushed == keyPushed_) return;
  keyPushed_ = Pushed;
  Invalidate();
}

void ButtonView::Paint(backend::GraphicsDriver& G, const backend::Rect& Area) {
  (void)Area;
  const backend::Rect box = Bounds();
  const FormView* form = Form();
  const int px = form != nullptr ? LinePixels(form->DeviceScale()) : 1;
  const bool down = keyPushed_ || held_;
  const backend::Rgb face = ToRgb(clBtnFace);
  if (down) {
    DrawPushedBox(G, box, face, px);
  } else {
    DrawRaisedBox(G, box, face, px);
  }
  const TForm* owner = button_.ParentForm();
  const TFont font = owner != nullptr ? owner->Font() : TFont();
  const backend::FontSpec spec = font.Spec();
  const int shift = down ? px : 0;
  G.PushClip(box.Inset(CaptionInset * px));
  const backend::Point baseline = CentredBaseline(G.MeasureText(spec, button_.Caption()),
                                                  box.Moved(shift, shift));
  G.DrawTextRun(spec, baseline, button_.Caption(), ToRgb(font.Color()));
  G.PopClip();
  const int inset = FocusInset * px;
  if (HasFocus() && box.w > 2 * inset && box.h > 2 * inset) G.FocusRect(box.Inset(inset));
}

PointerHit ButtonView::TargetAt(backend::Point) {
  return {this, this};
}

void ButtonView::Press(backend::Point At, backend::MouseButton Button) {
  if (Button != backend::MouseButton::Left) return;
  // A pressed button takes the focus, as the platform's own buttons do.
  if (FormView* form = Form()) form->Focus(this);
  pressed_ = true;
  SetHeld(Bounds().Contains(At));
}

void ButtonView::Move(backend::Point At) {
  if (pressed_) SetHeld(Bounds().Contains(At));
}

void ButtonView::Release(backend::Point At, backend::MouseButton Button) {
  if (Button != backend::MouseButton::Left || !pressed_) return;
  pressed_ = false;
  const bool click = Bounds().Contains(At);
  SetHeld(false);
  if (click) backend::CoreEvents::Clicked(button_);
}

void ButtonView::Cancel() {
  pressed_ = false;
  SetHeld(false);
}

void ButtonView::SetHeld(bool Held) {
  if (Held == held_) return;
  held_ = Held;
  Invalidate();
}

}  // namespace vcl::drawn
