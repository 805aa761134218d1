#include "framework/TForm.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "framework/TApplication.h"
#include "framework/TPublished.h"
#include "framework/Windows.h"
#include "framework/streaming/DfmParser.h"
#include "framework/backend/fltk/FontMapping.h"
#include "framework/streaming/FormBinder.h"
#include "framework/streaming/FormResources.h"
#include "framework/backend/fltk/FormView.h"
#include "framework/backend/fltk/ScreenMetrics.h"
#include "runtime/Exception.h"

namespace vcl {
namespace {

// The outer size a new form has before its description places it, in pixels.
constexpr int DefaultWidth = 320;
constexpr int DefaultHeight = 240;

detail::FormView& FormViewOf(const TForm& Form) {
  return static_cast<detail::FormView&>(Form.View());
}

std::string ReadableTypeName(const std::type_info& Type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(Type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(Type.name());
}

// A * B / C rounded half away from zero, so a control left or above the origin scales like
// its mirror image.
int MulDiv(int A, int B, int C) {
  const long long product = static_cast<long long>(A) * B;
  const long long half = (C > 0 ? C : -C) / 2;
  return static_cast<int>((product >= 0 ? product + half : product - half) / C);
}

void ScaleControls(TWinControl& Parent, int M, int D) {
  for (int i = 0; i < Parent.ControlCount(); ++i) {
    TControl* child = Parent.Controls(i);
    child->SetBounds(MulDiv(child->Left(), M, D), MulDiv(child->Top(), M, D),
                     MulDiv(child->Width(), M, D), MulDiv(child->Height(), M, D));
    if (auto* win = dynamic_cast<TWinControl*>(child)) ScaleControls(*win, M, D);
  }
}

}  // namespace

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<detail::FormView>(*this)),
      horz_(*this, TScrollBarKind::sbHorizontal),
      vert_(*this, TScrollBarKind::sbVertical) {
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
    throw runtime::Exception("Form class " + ReadableTypeName(typeid(*this)) +
                             " has no published-members table (vcl::TPublished)");
  }
  const std::string* text = FindFormResource(published->className);
  if (text == nullptr) throw runtime::Exception("Resource " + published->className + " not found");
  try {
    detail::BindForm(*this, *published, ParseFormDescription(*text));
  } catch (const runtime::Exception& E) {
    throw runtime::Exception("Error reading form " + published->className + ": " + E.Message());
  }
  ScaleToScreen(detail::ScreenPixelsPerInch());
}

void TForm::SetCaption(const std::string& Value) {
  caption_ = Value;
  FormViewOf(*this).SetCaption(Value);
}

void TForm::SetColor(TColor Value) {
  if (Value == color_) return;
  color_ = Value;
  Invalidate();
}

void TForm::Show() {
  ShowWithState(SW_SHOWNORMAL);
}

void TForm::ShowWithState(int ShowCmd) {
  StoreVisible(true);
  FormViewOf(*this).Show(ShowCmd);
  // Showing a form activates it, except when it starts minimised without activation.
  if (ShowCmd != SW_SHOWMINNOACTIVE) Activate();
}

void TForm::Hide() {
  StoreVisible(false);
  FormViewOf(*this).Hide();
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
  return Visible() && FormViewOf(*this).Shown();
}

void TForm::SetActiveControl(TWinControl* Control) {
  if (Control != nullptr &&
      (Control == this || Control->ParentForm() != this || !Control->CanFocus())) {
    throw runtime::Exception("Cannot focus a disabled or invisible window");
  }
  activeControl_ = Control;
  if (Control != nullptr && Showing()) Control->View().Widget().take_focus();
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
  if (target != nullptr) target->View().Widget().take_focus();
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

int TForm::ClientWidth() const {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  FormViewOf(*this).ClientBox(x, y, w, h);
  return w;
}

int TForm::ClientHeight() const {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  FormViewOf(*this).ClientBox(x, y, w, h);
  return h;
}

void TForm::ControlChanged(TControl*) {
  FormViewOf(*this).Relayout();
}

void TForm::WindowChanged(int ALeft, int ATop, int OuterWidth, int OuterHeight) {
  StoreBounds(ALeft, ATop, OuterWidth, OuterHeight);
}

void TForm::ScaleToScreen(int ScreenPixelsPerInch) {
  if (ScreenPixelsPerInch <= 0 || pixelsPerInch_ <= 0 || ScreenPixelsPerInch == pixelsPerInch_) {
    return;
  }
  const int oldMeasure = detail::MeasureTextHeight(font_);
  font_.SetHeight(MulDiv(font_.Height(), ScreenPixelsPerInch, pixelsPerInch_));
  const int newMeasure = detail::MeasureTextHeight(font_);
  // Our face is not the stored one, so the stored text height moves by what ours does.
  const int newTextHeight = oldMeasure > 0
                                ? MulDiv(textHeight_, newMeasure, oldMeasure)
                                : MulDiv(textHeight_, ScreenPixelsPerInch, pixelsPerInch_);
  if (textHeight_ > 0 && newTextHeight != textHeight_) {
    ScaleControls(*this, newTextHeight, textHeight_);
  }
  textHeight_ = newTextHeight;
  pixelsPerInch_ = ScreenPixelsPerInch;
}

}  // namespace vcl
