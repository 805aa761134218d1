/*
 * Builds a top-level window from its class's form description, then keeps its focus, geometry and
 * scale. AfterConstruction binds the description, records the designed values and scales to the
 * screen, in that order. Focus centres on activeControl_, which activation, explicit selection,
 * focus reports from controls and the removal of controls all update, and from which key handling
 * starts. Stored bounds include the window frame, so the methods that exchange sizes with the
 * window add or subtract its extents.
 */
#include "framework/TForm.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "framework/DpiScaling.h"
#include "framework/TApplication.h"
#include "framework/TPublished.h"
#include "framework/TypeName.h"
#include "framework/backend/Backend.h"
#include "framework/backend/FormView.h"
#include "framework/streaming/DfmParser.h"
#include "framework/streaming/FormBinder.h"
#include "framework/streaming/ProgramResources.h"
#include "runtime/Exception.h"

namespace vcl {
namespace {

// The outer size a new form has before its description places it, in pixels.
constexpr int DefaultWidth = 320;
constexpr int DefaultHeight = 240;

}  // namespace

TForm::TForm(TComponent* AOwner)
    : TForm(AOwner, backend::Current().CreateFormView(*this).release()) {}

// The base owns the view; the form keeps it typed.
TForm::TForm(TComponent* AOwner, backend::FormView* AView)
    : TScrollingWinControl(AOwner, AView), view_(*AView) {
  StoreVisible(false);
  font_.SetOnChange([this] { Invalidate(); });
  StoreBounds(0, 0, DefaultWidth, DefaultHeight);
  View().Place();
}

TForm::~TForm() {
  // The application must not keep a pointer to a form that is going away.
  if (Application != nullptr && Application->activeForm_ == this) Application->activeForm_ = nullptr;
  // The components go while the form is whole: their destructors reach back to it.
  DestroyComponents();
  DetachControls();
  font_.SetOnChange(nullptr);
}

void TForm::AfterConstruction() {
  TWinControl::AfterConstruction();
  if (typeid(*this) == typeid(TForm)) return;  // a plain form has no description
  const detail::PublishedClass* published = detail::FindPublishedClass(typeid(*this));
  if (published == nullptr) {
    throw runtime::Exception("Form class " + detail::ReadableTypeName(typeid(*this)) +
                             " has no published-members table (vcl::TPublished)");
  }
  const std::string* text = FindProgramResource(published->className);
  if (text == nullptr) throw runtime::Exception("Resource " + published->className + " not found");
  // Errors from parsing and binding are rethrown with the form's class name in front, since the
  // inner message need not say which form failed.
  try {
    detail::BindForm(*this, *published, ParseFormDescription(*text));
  } catch (const runtime::Exception& E) {
    throw runtime::Exception("Error reading form " + published->className + ": " + E.Message());
  }
  // The designed values have to be recorded first, because ScaleTo returns at once while designed_
  // is false. A plain TForm leaves this method earlier and so is never scaled.
  RememberDesign();
  ScaleTo(view_.PixelsPerInch());
}

void TForm::SetCaption(const std::string& Value) {
  caption_ = Value;
  view_.SetCaption(Value);
}

void TForm::SetColor(TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  Invalidate();
}

void TForm::Show() {
  ShowWithState(ShowState::Normal);
}

void TForm::ShowWithState(ShowState State) {
  if (Application != nullptr) view_.SetApplicationIdentity(Application->Title(), Application->Id());
  StoreVisible(true);
  view_.Show(State);
  // Showing a form activates it, except when it starts minimised without activation.
  if (State != ShowState::MinimizedNoActivate) Activate();
}

void TForm::Hide() {
  StoreVisible(false);
  view_.Hide();
}

void TForm::SetVisible(bool Value) {
  if (Value) {
    Show();
  } else {
    Hide();
  }
}

void TForm::Close() {
  // Nothing asks whether the form may close: no close handlers exist.
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
  Hide();
}

bool TForm::Showing() const {
  return Visible() && view_.Shown();
}

void TForm::SetActiveControl(TWinControl* Control) {
  // Null is accepted and clears the active control. Anything else must be a focusable control on
  // this form, not the form itself.
  if (Control != nullptr &&
      (Control == this || Control->ParentForm() != this || !Control->CanFocus())) {
    throw runtime::Exception("Cannot focus a disabled or invisible window");
  }
  activeControl_ = Control;
  // On a form that is not showing the control is just remembered; Activate gives it the focus
  // later.
  if (Control != nullptr && Showing()) Control->View().TakeFocus();
}

void TForm::SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop) {
  // The last argument is the reverse of CheckTabStop: Tab searches all nested controls for tab
  // stops, while the arrows accept direct children of the form and ignore tab stops.
  TWinControl* next = FindNextControl(Current, GoForward, CheckTabStop, !CheckTabStop);
  if (next != nullptr) next->SetFocus();
}

void TForm::Activate() {
  if (Application != nullptr) Application->FormActivated(this);
  TWinControl* target = activeControl_;
  // The remembered control may have been hidden since it was chosen. The search then starts from
  // no control and takes the first tab stop, or leaves the active control null when there is none.
  if (target == nullptr || !target->CanFocus()) {
    target = FindNextControl(nullptr, true, true, false);
  }
  activeControl_ = target;
  if (target != nullptr) target->View().TakeFocus();
}

void TForm::ControlFocused(TWinControl* Control) {
  activeControl_ = Control;
}

void TForm::ControlRemoved(TControl* Control) {
  view_.ControlRemoved(*Control);
  // The active control may sit deep inside the one being removed, so its whole parent chain is
  // checked. This works because RemoveControl calls here before it clears the removed control's
  // parent.
  for (const TControl* c = activeControl_; c != nullptr; c = c->Parent()) {
    if (c == Control) {
      activeControl_ = nullptr;
      return;
    }
  }
}

bool TForm::KeyDown(TKey Key, TShiftState Shift) {
  // Keys held with Ctrl or Alt are reported as unused before even the focused control sees them.
  if (Shift.Ctrl || Shift.Alt) return false;
  TWinControl* focused = FocusedControl();
  if (focused != nullptr && focused->KeyDown(Key, Shift)) return true;
  switch (Key) {
    case TKey::Tab:
      // With nothing active the search still works: forward starts at the first tab stop and
      // backward at the last.
      SelectNext(activeControl_, !Shift.Shift, true);
      return true;
    // The arrows step through the form's own children, tab stops or not.
    case TKey::Left:
    case TKey::Up:
      SelectNext(activeControl_, false, false);
      return true;
    case TKey::Right:
    case TKey::Down:
      SelectNext(activeControl_, true, false);
      return true;
    default:
      return false;
  }
}

bool TForm::KeyUp(TKey Key, TShiftState Shift) {
  TWinControl* focused = FocusedControl();
  return focused != nullptr && focused->KeyUp(Key, Shift);
}

TWinControl* TForm::FocusedControl() const {
  return activeControl_ != nullptr && activeControl_->Focused() ? activeControl_ : nullptr;
}

backend::Rect TForm::WindowClient() const {
  const backend::FrameExtents frame = view_.Frame();
  // The client area never drops below one pixel each way, even when the frame is larger than the
  // form. With Left 100, Width 320 and a frame of 8 on both sides, it starts at 112 - 4 = 108 and
  // is 304 wide.
  return {Left() + frame.Left, Top() + frame.Top,
          std::max(1, Width() - frame.Left - frame.Right),
          std::max(1, Height() - frame.Top - frame.Bottom)};
}

void TForm::WindowResized(int ClientWidth, int ClientHeight) {
  const backend::FrameExtents frame = view_.Frame();
  const int width = ClientWidth + frame.Left + frame.Right;
  const int height = ClientHeight + frame.Top + frame.Bottom;
  // An unchanged outer size ends here, so the scroll bars are not worked out again for nothing.
  if (width == Width() && height == Height()) return;
  StoreBounds(Left(), Top(), width, height);
  UpdateScrollBars();
}

void TForm::WindowMoved(backend::Point ClientOrigin) {
  const backend::FrameExtents frame = view_.Frame();
  // The reverse of WindowClient: a client area at x 108 behind a left frame of 8 puts the form's
  // Left at 100.
  StoreBounds(ClientOrigin.x - frame.Left, ClientOrigin.y - frame.Top, Width(), Height());
}

void TForm::RememberDesign() {
  designPixelsPerInch_ = pixelsPerInch_;
  designTextHeight_ = textHeight_;
  designFontHeight_ = font_.Height();
  designed_ = true;
}

backend::Rect TForm::ToDesign(const backend::Rect& Bounds) const {
  // Without a recorded design, or at the designed text height, the bounds already are design
  // bounds. The test for a positive height also keeps the divisor below from being zero.
  if (!designed_ || textHeight_ == designTextHeight_ || textHeight_ <= 0) return Bounds;
  const auto back = [this](int Value) {
    // Designed at text height 13 and now at 26, a width of 100 goes back to 50.
    return detail::MulDivRounded(Value, designTextHeight_, textHeight_);
  };
  return {back(Bounds.x), back(Bounds.y), back(Bounds.w), back(Bounds.h)};
}

void TForm::ScaleTo(int PixelsPerInch) {
  if (!designed_ || PixelsPerInch <= 0 || designPixelsPerInch_ <= 0 ||
      PixelsPerInch == pixelsPerInch_) {
    return;
  }
  // Lets code reached while the controls are placed tell these moves from design changes. It is
  // reset on both ways out, as a flag left set after an exception would make later moves look like
  // scaling.
  scaling_ = true;
  try {
    const int textHeight = detail::ScaleFont(font_, designFontHeight_, designTextHeight_,
                                             designPixelsPerInch_, PixelsPerInch);
    // ScaleControls divides by the designed text height, so a zero or negative one scales the font
    // alone. The new height and resolution are stored afterwards; if placing a control throws,
    // both keep their old values.
    if (designTextHeight_ > 0) ScaleControls(*this, textHeight);
    textHeight_ = textHeight;
    pixelsPerInch_ = PixelsPerInch;
  } catch (...) {
    scaling_ = false;
    throw;
  }
  scaling_ = false;
}

void TForm::ScaleControls(TWinControl& Parent, int TextHeight) {
  const auto scale = [this, TextHeight](int Value) {
    // From text height 13 to 16, a design value of 75 becomes 92 (92.3 rounded).
    return detail::MulDivRounded(Value, TextHeight, designTextHeight_);
  };
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* child = Parent.Controls(i);
    const backend::Rect design = child->DesignBounds();
    // Read for each child: placing one may move the scroll position, and all children with it.
    const backend::Point scrolled = Parent.ScrollOffset();
    // Design bounds count from the unscrolled origin while a child's actual position includes
    // scrolling, so the offset comes off after scaling: a scaled x of 92 with the contents
    // scrolled by 20 is placed at 72. Width and height have no offset.
    child->SetBounds(scale(design.x) - scrolled.x, scale(design.y) - scrolled.y, scale(design.w),
                     scale(design.h));
    // A container gets its own new bounds before the controls inside it are scaled.
    if (auto* win = dynamic_cast<TWinControl*>(child)) ScaleControls(*win, TextHeight);
  }
}

}  // namespace vcl
