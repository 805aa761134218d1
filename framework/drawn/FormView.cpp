/*
 * Connects a form to the surface it is drawn in. Calls from the form go to the surface, and
 * surface events go to the core through CoreEvents, except that pointer input is routed here. A
 * left press captures the target under the pointer, which then gets the moves and the release
 * until it is released or cancelled. Focus is one node pointer, changed through Focus or cleared
 * when its control is removed. Disabling the form cancels what is in progress and holds back key,
 * press and close events.
 */
#include "framework/drawn/FormView.h"

#include <algorithm>

#include "framework/TForm.h"
#include "framework/TScrollBox.h"
#include "framework/backend/Backend.h"
#include "framework/backend/CoreEvents.h"
#include "framework/backend/SurfaceWindow.h"
#include "framework/drawn/ClassicMetrics.h"
#include "framework/drawn/PopupMenu.h"

namespace vcl::drawn {
namespace {

// Whether Inner is Outer or lies inside it.
bool Within(const TControl* Inner, const TControl& Outer) {
  // Follows the parents up from Inner, so a control counts as within itself, and a null Inner
  // gives false.
  for (const TControl* c = Inner; c != nullptr; c = c->Parent()) {
    if (c == &Outer) return true;
  }
  return false;
}

// Every scrolling control inside Parent, depth first.
void ForEachScrolling(TWinControl& Parent, void (*Action)(TScrollingWinControl&)) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    if (auto* win = dynamic_cast<TWinControl*>(Parent.Controls(i))) {
      if (auto* scrolling = dynamic_cast<TScrollingWinControl*>(win)) Action(*scrolling);
      // Descends through containers that do not scroll as well, since a scrolling control may sit
      // inside one.
      ForEachScrolling(*win, Action);
    }
  }
}

}  // namespace

FormView::FormView(TForm& Form) : ScrollingView(Form), form_(Form) {
  backend::SurfaceSpec spec;
  spec.Role = backend::SurfaceRole::Form;
  spec.Client = {0, 0, 1, 1};
  // The minimum is for the client area, so the frame is taken off the outer size: 112 - 8 = 104
  // wide. The height comes to 27 - 8 - 19 = 0, which the lower bound raises to 1.
  spec.MinWidth = std::max(1, MinTrackWidth - 2 * FrameWidth);
  spec.MinHeight = std::max(1, MinTrackHeight - 2 * FrameWidth - CaptionHeight);
  spec.Frame = {FrameWidth, FrameWidth + CaptionHeight, FrameWidth, FrameWidth};
  surface_ = backend::Current().CreateSurface(spec, *this);
  // Kept so that ScaleChanged can tell whether the scale really differs.
  deviceScale_ = surface_->DeviceScale();
}

FormView::~FormView() = default;

backend::Rect FormView::InnerBox() const {
  const backend::Rect client = form_.WindowClient();
  return {0, 0, client.w, client.h};
}

void FormView::Place() {
  surface_->Place(form_.WindowClient());
  PlaceBars();
}

void FormView::Invalidate() {
  Repaint(InnerBox());
}

void FormView::Redraw() {
  Repaint(InnerBox());
}

void FormView::Show(ShowState State) {
  surface_->Show(State);
}

void FormView::Hide() {
  // Before hiding, so that a captured target is told to cancel and an open menu is dismissed.
  CancelMode();
  surface_->Hide();
}

bool FormView::Shown() const {
  return surface_->Shown();
}

void FormView::SetCaption(const std::string& Caption) {
  surface_->SetCaption(Caption);
}

void FormView::SetApplicationIdentity(const std::string& Title, const std::string& Id) {
  surface_->SetApplicationIdentity(Title, Id);
}

backend::FrameExtents FormView::Frame() const {
  const int side = AtScale(FrameWidth, deviceScale_);
  // Border and caption are scaled as one sum and rounded once: at a scale of 1.5 the sides are 6
  // and the top is 34.5, rounded to 35.
  return {side, AtScale(FrameWidth + CaptionHeight, deviceScale_), side, side};
}

int FormView::PixelsPerInch() const {
  return surface_->PixelsPerInch();
}

void FormView::SetEnabled(bool Enabled) {
  if (!Enabled) CancelMode();
  enabled_ = Enabled;
}

void FormView::Activate() {
  surface_->Activate();
  backend::CoreEvents::Activated(form_);
}

void FormView::CancelMode() {
  if (menu_ != nullptr) menu_->Cancel();
  // The capture is cleared before the target hears of it, so a nested CancelMode from its Cancel
  // does not cancel it twice.
  PointerTarget* target = capture_;
  capture_ = nullptr;
  captureOwner_ = nullptr;
  if (target != nullptr) target->Cancel();
}

void FormView::ControlRemoved(TControl& Control) {
  // What belongs to a control that leaves may go with it.
  if (captureOwner_ != nullptr && Within(&captureOwner_->Control(), Control)) {
    // Unlike CancelMode, this only forgets the pointers and calls nothing on them; the focus below
    // is likewise dropped without a FocusLost.
    capture_ = nullptr;
    captureOwner_ = nullptr;
  }
  if (focused_ != nullptr && Within(&focused_->Control(), Control)) focused_ = nullptr;
}

void FormView::Paint(backend::GraphicsDriver& G, const backend::Rect& Area) {
  PaintContents(G, Area);
}

void FormView::Resized(int Width, int Height) {
  // The form hears of the new size first, because InnerBox, which Invalidate repaints, reads it
  // from the form.
  backend::CoreEvents::WindowResized(form_, Width, Height);
  PlaceBars();
  Invalidate();
}

void FormView::Moved(backend::Point ClientOrigin) {
  backend::CoreEvents::WindowMoved(form_, ClientOrigin);
}

void FormView::ScaleChanged(int PixelsPerInch, double DeviceScale) {
  const bool rescaled = DeviceScale != deviceScale_;
  // Stored before the core is told, since Frame computes from it.
  deviceScale_ = DeviceScale;
  backend::CoreEvents::ScaleChanged(form_, PixelsPerInch);
  if (rescaled) Rescaled();
  Invalidate();
}

void FormView::Rescaled() {
  // The bars' thickness and the edges follow the scale: every scrolling control works out its
  // bars again.
  backend::CoreEvents::ClientResized(form_);
  // The walk covers only controls inside the form, hence the form's own call before it.
  ForEachScrolling(form_, [](TScrollingWinControl& Control) {
    backend::CoreEvents::ClientResized(Control);
  });
}

void FormView::FocusChanged(bool Focused) {
  if (!Focused) {
    // The focused node is not remembered here: when the window regains the focus, only Activated
    // is reported.
    Focus(nullptr);
  } else if (enabled_) {
    backend::CoreEvents::Activated(form_);
  }
}

bool FormView::KeyDown(TKey Key, TShiftState Shift) {
  // Returns true, so a disabled form's keys count as handled and go no further.
  if (!enabled_) return true;
  return backend::CoreEvents::KeyDown(form_, Key, Shift);
}

bool FormView::KeyUp(TKey Key, TShiftState Shift) {
  if (!enabled_) return true;
  return backend::CoreEvents::KeyUp(form_, Key, Shift);
}

void FormView::PointerMoved(backend::Point At) {
  if (capture_ != nullptr) capture_->Move(At);
}

void FormView::PointerPressed(backend::Point At, backend::MouseButton Button) {
  // A control hidden while it held the pointer never saw the release.
  if (capture_ != nullptr && captureOwner_ != nullptr && !captureOwner_->Showing()) CancelMode();
  // While the left button holds a target, presses of other buttons are ignored too.
  if (!enabled_ || capture_ != nullptr) return;
  const PointerHit hit = TargetAt(At);
  if (hit.Target == nullptr) return;
  // Only the left button is held for what it pressed; the others act at once.
  if (Button == backend::MouseButton::Left) {
    // Captured before Press runs, so that a CancelMode during the press finds the target and
    // releases it.
    capture_ = hit.Target;
    captureOwner_ = hit.Owner;
  }
  hit.Target->Press(At, Button);
}

void FormView::PointerReleased(backend::Point At, backend::MouseButton Button) {
  if (capture_ == nullptr || Button != backend::MouseButton::Left) return;
  // Cleared first, so that if Release hides or disables the form, CancelMode does not also cancel
  // the finished press.
  PointerTarget* target = capture_;
  capture_ = nullptr;
  captureOwner_ = nullptr;
  target->Release(At, Button);
}

void FormView::CloseRequested() {
  if (enabled_) backend::CoreEvents::CloseRequested(form_);
}

void FormView::Repaint(const backend::Rect& Area) {
  if (!Area.Empty()) surface_->Invalidate(Area);
}

void FormView::Focus(Node* Target) {
  if (Target == focused_) return;
  Node* previous = focused_;
  // Updated before any event goes out, so handlers that ask HasFocus see the new state. The loss
  // is reported before the gain.
  focused_ = Target;
  if (previous != nullptr) {
    Repaint(previous->Bounds());
    if (auto* control = dynamic_cast<TWinControl*>(&previous->Control())) {
      backend::CoreEvents::FocusLost(*control);
    }
  }
  if (Target != nullptr) {
    Repaint(Target->Bounds());
    if (auto* control = dynamic_cast<TWinControl*>(&Target->Control())) {
      backend::CoreEvents::FocusReceived(*control);
    }
  }
}

}  // namespace vcl::drawn
