#pragma once

#include <FL/Fl_Widget.H>

namespace vcl {
class TImage;
}

namespace vcl::fltk {

// Erases its area to the parent's background, then draws the picture's pixels 1:1 from the
// control's top-left corner (no double buffering).
class ImageWidget : public Fl_Widget {
 public:
  explicit ImageWidget(TImage& Image);
  int handle(int) override { return 0; }

 protected:
  void draw() override;

 private:
  void Erase();

  TImage& image_;
};

}  // namespace vcl::fltk
