#pragma once

#include <memory>

#include "backends/fltk/ControlView.h"
#include "backends/fltk/ImageWidget.h"

namespace vcl {
class TImage;
}

namespace vcl::fltk {

class ImageView : public ControlView<backend::ControlView> {
 public:
  explicit ImageView(TImage& Image);
  ~ImageView() override;
  void Place() override;
  // The image erases its own area and draws itself; the rest of the parent stays as it is.
  void Invalidate() override;

 private:
  std::unique_ptr<ImageWidget> widget_;
};

}  // namespace vcl::fltk
