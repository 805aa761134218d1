#pragma once

#include <FL/Fl_Button.H>

namespace vcl {
class TButton;
}

namespace vcl::fltk {

// A push button without accelerator: the caption is drawn literally ('&' and '@' included),
// and it answers no shortcut. It leaves its keys to the form's window.
class ButtonWidget : public Fl_Button {
 public:
  explicit ButtonWidget(TButton& Button);
  int handle(int Event) override;

 protected:
  void draw() override;

 private:
  static void Released(Fl_Widget* Widget, void* Data);
  void Press();

  TButton& button_;
};

}  // namespace vcl::fltk
