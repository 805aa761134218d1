#pragma once

#include "framework/backend/ScrollingView.h"
#include "framework/drawn/ScrollingView.h"

namespace vcl {
class TScrollBox;
}

namespace vcl::drawn {

// A scroll box drawn by the core: a sunken edge around its scrolled children.
class ScrollBoxView : public ScrollingView<backend::ScrollingView> {
 public:
  explicit ScrollBoxView(TScrollBox& Box);

  backend::Rect InnerBox() const override;
  void Place() override;
  void Paint(backend::GraphicsDriver& G, const backend::Rect& Area) override;
};

}  // namespace vcl::drawn
