#pragma once

#include <FL/Fl_Widget.H>

namespace vcl {
class TImage;
}

namespace vcl::detail {

// Draws the picture's pixels 1:1 from the control's top-left corner; nothing when empty.
class ImageWidget : public Fl_Widget {
 public:
  explicit ImageWidget(TImage& Image);
  int handle(int) override { return 0; }

 protected:
  void draw() override;

 private:
  TImage& image_;
};

}  // namespace vcl::detail
