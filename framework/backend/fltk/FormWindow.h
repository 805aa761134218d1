/*
 * Turns the frame's close request, focus and navigation keys into calls on the form, and moves and
 * resizes into calls on its view; both must outlive the window.
 */
#pragma once

#include <FL/Fl_Window.H>

#include "framework/backend/fltk/ContainerWidget.h"

namespace vcl {
class TForm;
}

namespace vcl::detail {

class FormView;

// The form's top-level window.
class FormWindow : public ContainerWidget<Fl_Window> {
 public:
  FormWindow(FormView& View, TForm& Form);

  int handle(int Event) override;
  void resize(int X, int Y, int W, int H) override;

 private:
  static void CloseRequested(Fl_Widget* Widget, void* Data);
  bool Navigate(int Key, int State);

  FormView& formView_;
  TForm& form_;
};

}  // namespace vcl::detail
