#pragma once

#include <FL/Fl_Window.H>

#include "framework/backend/FormView.h"
#include "backends/fltk/ContainerWidget.h"

namespace vcl {
class TForm;
}

namespace vcl::fltk {

class FormView;

// The form's top-level window.
class FormWindow : public ContainerWidget<Fl_Window, backend::FormView> {
 public:
  FormWindow(FormView& View, TForm& Form);

  int handle(int Event) override;
  void resize(int X, int Y, int W, int H) override;

 private:
  using Container = ContainerWidget<Fl_Window, backend::FormView>;

  static void CloseRequested(Fl_Widget* Widget, void* Data);
  // Hands a key event to the form, which decides what it does; true when it was used.
  bool PassKey(int Event);
  void KeepSizeable();

  FormView& formView_;
  TForm& form_;
};

}  // namespace vcl::fltk
