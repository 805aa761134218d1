#include "framework/src/FormView.h"

#include <FL/Fl.H>

#include <algorithm>

#include "framework/TApplication.h"
#include "framework/TForm.h"
#include "framework/Windows.h"
#include "framework/src/GuardedCall.h"
#include "framework/src/SystemColors.h"
#include "framework/src/WidgetCreation.h"
#include "framework/src/X11WindowProperties.h"

namespace vcl::detail {

FormWindow::FormWindow(FormView& View, TForm& Form)
    : ContainerWidget<Fl_Window>(View, 0, 0, 1, 1), formView_(View), form_(Form) {
  // The default callback hides the window on Escape; only the frame's close closes a form.
  callback(CloseRequested, this);
  size_range(1, 1);  // a sizeable frame
}

void FormWindow::CloseRequested(Fl_Widget*, void* Data) {
  auto* self = static_cast<FormWindow*>(Data);
  GuardedCall(&self->form_, [self] { self->form_.Close(); });
}

bool FormWindow::Navigate(int Key, int State) {
  if ((State & (FL_CTRL | FL_ALT | FL_META)) != 0) return false;
  TWinControl* active = form_.ActiveControl();
  if (Key == FL_Tab) {
    GuardedCall(&form_, [&] { form_.SelectNext(active, (State & FL_SHIFT) == 0, true); });
    return true;
  }
  // The arrows step through the form's own children, tab stops or not.
  if (Key == FL_Left || Key == FL_Right || Key == FL_Up || Key == FL_Down) {
    const bool forward = Key == FL_Right || Key == FL_Down;
    GuardedCall(&form_, [&] { form_.SelectNext(active, forward, false); });
    return true;
  }
  return false;
}

int FormWindow::handle(int Event) {
  switch (Event) {
    case FL_FOCUS:
      GuardedCall(&form_, [this] { form_.Activate(); });
      return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT: {
      const int key = Fl::event_key();
      if (key == FL_Escape) return 1;  // swallowed: FLTK would close the window
      if (Navigate(key, Fl::event_state())) return 1;
      // FLTK's group navigation must not run; shortcuts still reach the children.
      if (Event == FL_KEYBOARD) return 0;
      return ContainerWidget<Fl_Window>::handle(Event);
    }
    default:
      return ContainerWidget<Fl_Window>::handle(Event);
  }
}

void FormWindow::resize(int X, int Y, int W, int H) {
  const bool sizeChanged = W != w() || H != h();
  const bool moved = X != x() || Y != y();
  ContainerWidget<Fl_Window>::resize(X, Y, W, H);
  if (formView_.Placing() || (!sizeChanged && !moved)) return;
  formView_.WindowChanged(X, Y, W, H, sizeChanged);
}

FormView::FormView(TForm& Form) : ScrollingView(Form), form_(Form) {
  const NoCurrentGroup detached;
  window_ = std::make_unique<FormWindow>(*this, Form);
  AttachBars();
}

FormView::~FormView() {
  window_.reset();
}

Fl_Widget& FormView::Widget() {
  return *window_;
}

Fl_Group& FormView::Group() {
  return *window_;
}

TControlScrollBar& FormView::Horz() const {
  return form_.HorzScrollBar();
}

TControlScrollBar& FormView::Vert() const {
  return form_.VertScrollBar();
}

void FormView::InnerBox(int& X, int& Y, int& W, int& H) const {
  X = 0;
  Y = 0;
  W = window_->w();
  H = window_->h();
}

Fl_Color FormView::Background() const {
  return ToFlColor(form_.Color());
}

void FormView::Place() {
  const int w = std::max(1, form_.Width() - 2 * FrameWidth);
  const int h = std::max(1, form_.Height() - 2 * FrameWidth - CaptionHeight);
  // The window manager puts the frame's top-left corner where the client asks to be.
  placing_ = true;
  window_->resize(form_.Left(), form_.Top(), w, h);
  placing_ = false;
  Relayout();
}

void FormView::Invalidate() {
  window_->redraw();
}

void FormView::WindowChanged(int X, int Y, int W, int H, bool SizeChanged) {
  // Place() hands Left/Top to the window as they are, so they are read back the same way.
  form_.WindowChanged(X, Y, W + 2 * FrameWidth, H + 2 * FrameWidth + CaptionHeight);
  if (SizeChanged) Relayout();
}

void FormView::Show(int ShowCmd) {
  Place();
  const std::string title = Application != nullptr ? Application->Title() : form_.Caption();
  window_->xclass(title.c_str());
  iconName_ = title;
  window_->iconlabel(iconName_.c_str());
  if (ShowCmd == SW_SHOWMINNOACTIVE && !window_->shown()) {
    window_->iconize();  // mapped iconic: the window is not activated
  } else {
    window_->show();
  }
  SetApplicationProperties(*window_, title);
  if (ShowCmd == SW_SHOWMAXIMIZED) RequestMaximized(*window_);
}

void FormView::Hide() {
  window_->hide();
}

bool FormView::Shown() const {
  return window_->shown() != 0;  // a minimised form is still showing
}

void FormView::SetCaption(const std::string& Caption) {
  window_->copy_label(Caption.c_str());
}

}  // namespace vcl::detail
