#pragma once

#include <memory>

#include "backends/fltk/ScrollBoxWidget.h"
#include "backends/fltk/ScrollingView.h"

namespace vcl {
class TScrollBox;
}

namespace vcl::fltk {

// The sunken client edge of a scroll box (WS_EX_CLIENTEDGE).
inline constexpr int ClientEdge = 2;  // pixels, each side

class ScrollBoxView : public ScrollingView<backend::ScrollingView> {
 public:
  explicit ScrollBoxView(TScrollBox& Box);
  ~ScrollBoxView() override;

  backend::Rect InnerBox() const override;
  void Place() override;
  TScrollBox& Box() const { return box_; }

 private:
  TScrollBox& box_;
  std::unique_ptr<ScrollBoxWidget> widget_;
};

}  // namespace vcl::fltk
