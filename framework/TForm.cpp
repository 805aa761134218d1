#include "framework/TForm.h"

#include <memory>
#include <typeinfo>

#include "framework/DpiScaling.h"
#include "framework/TApplication.h"
#include "framework/TPublished.h"
#include "framework/TypeName.h"
#include "framework/Windows.h"
#include "framework/backend/FormView.h"
#include "framework/backend/Platform.h"
#include "framework/backend/ViewFactory.h"
#include "framework/streaming/DfmParser.h"
#include "framework/streaming/FormBinder.h"
#include "framework/streaming/FormResources.h"
#include "runtime/Exception.h"

namespace vcl {
namespace {

// The outer size a new form has before its description places it, in pixels.
constexpr int DefaultWidth = 320;
constexpr int DefaultHeight = 240;

}  // namespace

TForm::TForm(TComponent* AOwner) : TForm(AOwner, backend::CreateFormView(*this).release()) {}

// The base owns the view; the form keeps it typed.
TForm::TForm(TComponent* AOwner, backend::FormView* AView)
    : TScrollingWinControl(AOwner, AView), view_(*AView) {
  StoreVisible(false);
  font_.SetOnChange([this] { Invalidate(); });
  StoreBounds(0, 0, DefaultWidth, DefaultHeight);
  View().Place();
}

TForm::~TForm() {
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
  const std::string* text = FindFormResource(published->className);
  if (text == nullptr) throw runtime::Exception("Resource " + published->className + " not found");
  try {
    detail::BindForm(*this, *published, ParseFormDescription(*text));
  } catch (const runtime::Exception& E) {
    throw runtime::Exception("Error reading form " + published->className + ": " + E.Message());
  }
  ScaleToScreen(backend::ScreenPixelsPerInch());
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
  if (Control != nullptr &&
      (Control == this || Control->ParentForm() != this || !Control->CanFocus())) {
    throw runtime::Exception("Cannot focus a disabled or invisible window");
  }
  activeControl_ = Control;
  if (Control != nullptr && Showing()) Control->View().TakeFocus();
}

void TForm::SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop) {
  TWinControl* next = FindNextControl(Current, GoForward, CheckTabStop, !CheckTabStop);
  if (next != nullptr) next->SetFocus();
}

void TForm::Activate() {
  TWinControl* target = activeControl_;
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
  for (const TControl* c = activeControl_; c != nullptr; c = c->Parent()) {
    if (c == Control) {
      activeControl_ = nullptr;
      return;
    }
  }
}

bool TForm::KeyDown(TKey Key, TShiftState Shift) {
  if (Shift.Ctrl || Shift.Alt) return false;
  TWinControl* focused = FocusedControl();
  if (focused != nullptr && focused->KeyDown(Key, Shift)) return true;
  switch (Key) {
    case TKey::Tab:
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

void TForm::WindowChanged(int ALeft, int ATop, int OuterWidth, int OuterHeight) {
  const bool resized = OuterWidth != Width() || OuterHeight != Height();
  StoreBounds(ALeft, ATop, OuterWidth, OuterHeight);
  if (resized) UpdateScrollBars();
}

void TForm::ScaleToScreen(int ScreenPixelsPerInch) {
  if (ScreenPixelsPerInch <= 0 || pixelsPerInch_ <= 0 || ScreenPixelsPerInch == pixelsPerInch_) {
    return;
  }
  const int newTextHeight =
      detail::ScaleFont(font_, textHeight_, pixelsPerInch_, ScreenPixelsPerInch);
  if (textHeight_ > 0 && newTextHeight != textHeight_) {
    detail::ScaleControls(*this, newTextHeight, textHeight_);
  }
  textHeight_ = newTextHeight;
  pixelsPerInch_ = ScreenPixelsPerInch;
}

}  // namespace vcl
