#include "framework/TScrollBox.h"

#include "framework/backend/Backend.h"
#include "framework/backend/ScrollingView.h"

namespace vcl {
namespace {

// The size a new scroll box has before it is placed, in pixels.
constexpr int DefaultWidth = 185;
constexpr int DefaultHeight = 41;

}  // namespace

TScrollBox::TScrollBox(TComponent* AOwner)
    : TScrollingWinControl(AOwner, backend::Current().CreateScrollBoxView(*this).release()) {
  SetBounds(0, 0, DefaultWidth, DefaultHeight);
}

}  // namespace vcl
