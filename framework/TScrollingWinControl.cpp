#include "framework/TScrollingWinControl.h"

#include <algorithm>

#include "framework/backend/ScrollingView.h"

namespace vcl {
namespace {

backend::ScrollBarState StateOf(const TControlScrollBar& Bar) {
  return {Bar.IsScrollBarVisible(), Bar.Range(), Bar.VisibleExtent(), Bar.Position()};
}

}  // namespace

// The base owns the view; this keeps it typed.
TScrollingWinControl::TScrollingWinControl(TComponent* AOwner, backend::ScrollingView* AView)
    : TWinControl(AOwner, std::unique_ptr<backend::ControlView>(AView)),
      view_(*AView),
      horz_(*this, TScrollBarKind::sbHorizontal),
      vert_(*this, TScrollBarKind::sbVertical) {}

TScrollingWinControl::~TScrollingWinControl() {
  // Children leaving change the bars: they go while the bars still exist.
  DetachControls();
  SetParent(nullptr);
}

backend::Rect TScrollingWinControl::ClientBox() const {
  backend::Rect box = view_.InnerBox();
  if (vert_.IsScrollBarVisible()) box.w = std::max(0, box.w - view_.VertBarWidth());
  if (horz_.IsScrollBarVisible()) box.h = std::max(0, box.h - view_.HorzBarHeight());
  return box;
}

void TScrollingWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const bool resized = AWidth != Width() || AHeight != Height();
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (resized) UpdateScrollBars();
}

void TScrollingWinControl::ControlChanged(TControl*) {
  UpdateScrollBars();
}

void TScrollingWinControl::UpdateScrollBars() {
  const backend::Rect inner = view_.InnerBox();
  const int barWidth = view_.VertBarWidth();
  const int barHeight = view_.HorzBarHeight();
  // Ranges count from the unscrolled origin: the children have been moved by the positions.
  int right = 0;
  int bottom = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* child = Controls(i);
    if (!child->Visible()) continue;
    right = std::max(right, child->Left() + child->Width() + horz_.Position());
    bottom = std::max(bottom, child->Top() + child->Height() + vert_.Position());
  }
  // A bar shows when the contents overflow; a shown bar takes room from the other direction
  // and can make that bar needed too.
  bool needHorz = right > inner.w;
  bool needVert = bottom > inner.h;
  if (needVert && !needHorz) needHorz = right > inner.w - barWidth;
  if (needHorz && !needVert) needVert = bottom > inner.h - barHeight;
  if (needVert && !needHorz) needHorz = right > inner.w - barWidth;
  horz_.Update(right, std::max(0, inner.w - (needVert ? barWidth : 0)), needHorz);
  vert_.Update(bottom, std::max(0, inner.h - (needHorz ? barHeight : 0)), needVert);
  ShowScrollBars();
}

void TScrollingWinControl::ShowScrollBars() {
  view_.ShowScrollBars(StateOf(horz_), StateOf(vert_));
}

}  // namespace vcl
