/*
 * Connects a form to its top-level window in both directions. Window events reach the form through
 * handlers set in the constructor, while Place, Show, Hide and SetCaption push the form's state
 * out to the window. A map from window handle to view lets FromWindow serve code that has only a
 * handle, and ApplicationHost is told whenever the form is shown or hidden.
 */
#include "framework/backend/win32/FormWindowView.h"

#include <map>

#include "framework/TForm.h"
#include "framework/backend/win32/ApplicationHost.h"
#include "framework/backend/win32/WideText.h"

namespace vcl::win32 {
namespace {

std::map<HWND, FormWindowView*>& Views() {
  static std::map<HWND, FormWindowView*> views;
  return views;
}

FontSpec SpecOf(const TFont& Font) {
  const auto has = [&](const char* Style) { return Font.Style().count(Style) != 0; };
  return {Font.Name(),     Font.Height(),      Font.Charset(),    has("fsBold"),
          has("fsItalic"), has("fsUnderline"), has("fsStrikeOut")};
}

// Covers each field SpecOf fills; one left out would keep the old font after a change to that
// field alone.
bool operator==(const FontSpec& A, const FontSpec& B) {
  return A.Name == B.Name && A.Height == B.Height && A.Charset == B.Charset && A.Bold == B.Bold &&
         A.Italic == B.Italic && A.Underline == B.Underline && A.StrikeOut == B.StrikeOut;
}

}  // namespace

FormWindowView::FormWindowView(TForm& Form) : ScrollingContainer(Form), form_(Form) {
  window_ = std::make_unique<FormWindow>(ApplicationHost::Window().Handle(), RECT{}, L"");
  Views()[window_->Handle()] = this;
  ConnectWindow();
  window_->SetActivateHandler([this] { form_.Activate(); });
  window_->SetCloseHandler([this] { form_.Close(); });
  // Converts edges to sizes, the reverse of Place: left 100 and right 400 become a width of 300.
  window_->SetBoundsHandler([this](const RECT& Outer) {
    form_.WindowChanged(Outer.left, Outer.top, Outer.right - Outer.left, Outer.bottom - Outer.top);
  });
}

FormWindowView::~FormWindowView() {
  ApplicationHost::FormShown(*this, false);
  // The members still exist in the destructor's body, so the handle can be read as the key.
  // Without this, FromWindow could return a dead view.
  Views().erase(window_->Handle());
}

FormWindowView* FormWindowView::FromWindow(HWND Window) {
  const auto found = Views().find(Window);
  return found != Views().end() ? found->second : nullptr;
}

// Builds the font on first use and again after the form's font has changed. Rebuilding destroys
// the previous GdiFont, so callers should ask each time instead of keeping the handle.
HFONT FormWindowView::Font() const {
  const FontSpec spec = SpecOf(form_.Font());
  if (!font_ || !(spec == fontSpec_)) {
    font_ = std::make_unique<GdiFont>(spec);
    fontSpec_ = spec;
  }
  return font_->Handle();
}

void FormWindowView::Place() {
  window_->Place(
      RECT{form_.Left(), form_.Top(), form_.Left() + form_.Width(), form_.Top() + form_.Height()});
}

void FormWindowView::Invalidate() {
  window_->InvalidateAll();
}

void FormWindowView::TakeFocus() {
  SetFocus(window_->Handle());
}

bool FormWindowView::HasFocus() const {
  return GetFocus() == window_->Handle();
}

void FormWindowView::Show(ShowState State) {
  shown_ = true;
  // Registered before the window is shown, so AnyFormShown is already true for messages handled
  // during ShowMain.
  ApplicationHost::FormShown(*this, true);
  ApplicationHost::Window().ShowMain(window_->Handle(), State);
}

void FormWindowView::Hide() {
  shown_ = false;
  ApplicationHost::FormShown(*this, false);
  window_->Hide();
}

void FormWindowView::SetCaption(const std::string& Caption) {
  window_->SetCaption(Widen(Caption));
}

}  // namespace vcl::win32
