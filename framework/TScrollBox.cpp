#include "framework/TScrollBox.h"

#include "framework/backend/ViewFactory.h"

namespace vcl {
namespace {

// The size a new scroll box has before it is placed, in pixels.
constexpr int DefaultWidth = 185;
constexpr int DefaultHeight = 41;

}  // namespace

TScrollBox::TScrollBox(TComponent* AOwner)
    : TScrollBox(AOwner, backend::CreateScrollBoxView(*this).release()) {}

// The base owns the view; the box keeps it typed.
TScrollBox::TScrollBox(TComponent* AOwner, backend::ScrollingView* AView)
    : TWinControl(AOwner, std::unique_ptr<backend::ControlView>(AView)),
      view_(*AView),
      horz_(*this, *AView, TScrollBarKind::sbHorizontal),
      vert_(*this, *AView, TScrollBarKind::sbVertical) {
  SetBounds(0, 0, DefaultWidth, DefaultHeight);
}

TScrollBox::~TScrollBox() {
  // The view reads the scroll bars while children leave; they go before the bars do.
  DetachControls();
  SetParent(nullptr);
}

int TScrollBox::ClientWidth() const {
  return view_.ClientBox().w;
}

int TScrollBox::ClientHeight() const {
  return view_.ClientBox().h;
}

void TScrollBox::ControlChanged(TControl*) {
  view_.ChildrenChanged();
}

}  // namespace vcl
