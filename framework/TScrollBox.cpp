#include "framework/TScrollBox.h"

#include "framework/backend/fltk/ScrollBoxView.h"

namespace vcl {
namespace {

// The size a new scroll box has before it is placed, in pixels.
constexpr int DefaultWidth = 185;
constexpr int DefaultHeight = 41;

}  // namespace

TScrollBox::TScrollBox(TComponent* AOwner)
    : TWinControl(AOwner, std::make_unique<detail::ScrollBoxView>(*this)),
      horz_(*this, TScrollBarKind::sbHorizontal),
      vert_(*this, TScrollBarKind::sbVertical) {
  SetBounds(0, 0, DefaultWidth, DefaultHeight);
}

TScrollBox::~TScrollBox() {
  // The view reads the scroll bars while children leave; they go before the bars do.
  DetachControls();
  SetParent(nullptr);
}

int TScrollBox::ClientWidth() const {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  static_cast<const detail::ScrollingView&>(View()).ClientBox(x, y, w, h);
  return w;
}

int TScrollBox::ClientHeight() const {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  static_cast<const detail::ScrollingView&>(View()).ClientBox(x, y, w, h);
  return h;
}

void TScrollBox::ControlChanged(TControl*) {
  static_cast<detail::ScrollingView&>(View()).Relayout();
}

}  // namespace vcl
