#include "framework/backend/fltk/FormWindow.h"

#include <FL/Fl.H>

#include "framework/TForm.h"
#include "framework/backend/fltk/FormView.h"
#include "framework/backend/GuardedCall.h"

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

}  // namespace vcl::detail
