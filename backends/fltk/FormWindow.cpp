#include "backends/fltk/FormWindow.h"

#include <FL/Fl.H>

#include <algorithm>

#include "framework/TForm.h"
#include "framework/backend/CoreEvents.h"
#include "backends/fltk/FormView.h"
#include "backends/fltk/KeyMapping.h"

namespace vcl::fltk {

FormWindow::FormWindow(FormView& View, TForm& Form)
    : Container(View, 0, 0, 1, 1), formView_(View), form_(Form) {
  // The default callback hides the window on Escape; only the frame's close closes a form.
  callback(CloseRequested, this);
  KeepSizeable();
}

void FormWindow::KeepSizeable() {
  // A small minimum and no maximum: the window manager offers resizing and maximising.
  size_range(std::max(1, MinTrackWidth - 2 * FrameWidth),
             std::max(1, MinTrackHeight - 2 * FrameWidth - CaptionHeight));
}

void FormWindow::CloseRequested(Fl_Widget*, void* Data) {
  auto* self = static_cast<FormWindow*>(Data);
  backend::CoreEvents::CloseRequested(self->form_);
}

bool FormWindow::PassKey(int Event) {
  const TKey key = KeyOf(Fl::event_key());
  const TShiftState shift = ShiftOf(Fl::event_state());
  return Event == FL_KEYUP ? backend::CoreEvents::KeyUp(form_, key, shift)
                           : backend::CoreEvents::KeyDown(form_, key, shift);
}

int FormWindow::handle(int Event) {
  switch (Event) {
    case FL_FOCUS:
      backend::CoreEvents::Activated(form_);
      return 1;
    case FL_KEYUP:
      return PassKey(Event) ? 1 : 0;
    case FL_KEYBOARD:
    case FL_SHORTCUT: {
      if (Fl::event_key() == FL_Escape) return 1;  // swallowed: FLTK would close the window
      // X sends a held key's auto-repeat as more key downs (FLTK drops the key ups between).
      // Without a focused widget a key comes only as a shortcut.
      if (PassKey(Event)) return 1;
      // FLTK's group navigation must not run; shortcuts still reach the children.
      if (Event == FL_KEYBOARD) return 0;
      return Container::handle(Event);
    }
    default:
      return Container::handle(Event);
  }
}

void FormWindow::resize(int X, int Y, int W, int H) {
  const bool sizeChanged = W != w() || H != h();
  const bool moved = X != x() || Y != y();
  Container::resize(X, Y, W, H);
  // FLTK fixes the size hints of a window without a resizable widget to any size the program
  // gives it, which would take the frame's resizing and maximising away.
  if (formView_.Placing() && sizeChanged) KeepSizeable();
  if (formView_.Placing() || (!sizeChanged && !moved)) return;
  formView_.WindowChanged(X, Y, W, H);
}

}  // namespace vcl::fltk
