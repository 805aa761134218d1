#include "framework/TScrollBox.h"

#include "framework/backend/ViewFactory.h"

namespace vcl {
namespace {

// The size a new scroll box has before it is placed, in pixels.
constexpr int DefaultWidth = 185;
constexpr int DefaultHeight = 41;

}  // namespace

TScrollBox::TScrollBox(TComponent* AOwner)
    : TScrollingWinControl(AOwner, backend::CreateScrollBoxView(*this).release()) {
  SetBounds(0, 0, DefaultWidth, DefaultHeight);
}

}  // namespace vcl
