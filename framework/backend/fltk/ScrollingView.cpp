/*
 * Joins two FLTK bar widgets to a control's logical scroll bars, which the derived view supplies
 * through Horz() and Vert(). Input travels from a widget's callback to ScrollMessage; state
 * travels back when SyncBars copies position, range and extent into the widgets. Relayout has the
 * logical bars updated first, then calls SyncBars. The derived view must call AttachBars before
 * any child is attached.
 */
#include "framework/backend/fltk/ScrollingView.h"

#include <FL/Fl_Group.H>

#include <algorithm>

#include "framework/AutoScrollLayout.h"
#include "framework/TWinControl.h"
#include "framework/backend/fltk/NoCurrentGroup.h"
#include "framework/backend/fltk/ScrollBarWidget.h"

namespace vcl::detail {

ScrollingView::ScrollingView(TWinControl& Control) : ControlView(Control), control_(Control) {
  // FLTK adds a new widget to whichever group is current, so the bars are built with none and stay
  // parentless until AttachBars.
  const NoCurrentGroup detached;
  // Horz() and Vert() are pure virtual here, so they are called only inside the callbacks, once
  // the derived view is complete.
  horzBar_ = std::make_unique<ScrollBarWidget>(
      false, [this](TScrollCode Code, int Pos) { Horz().ScrollMessage(Code, Pos); });
  vertBar_ = std::make_unique<ScrollBarWidget>(
      true, [this](TScrollCode Code, int Pos) { Vert().ScrollMessage(Code, Pos); });
  horzBar_->hide();
  vertBar_->hide();
}

ScrollingView::~ScrollingView() = default;

void ScrollingView::AttachBars() {
  Group().add(*horzBar_);
  Group().add(*vertBar_);
}

bool ScrollingView::IsBar(const Fl_Widget& Widget) const {
  return &Widget == horzBar_.get() || &Widget == vertBar_.get();
}

void ScrollingView::AttachChild(backend::ControlView& Child) {
  // Controls go below the bars so a click on a bar always reaches the bar.
  Group().insert(WidgetOf(Child), horzBar_.get());
}

backend::Point ScrollingView::ChildOrigin() const {
  const backend::Rect inner = InnerBox();
  return {inner.x, inner.y};
}

backend::Rect ScrollingView::ClientBox() const {
  backend::Rect box = InnerBox();
  // Clamped because the inner box can be thinner than a bar: 10 - 16 gives a width of 0, not -6.
  if (Vert().IsScrollBarVisible()) box.w = std::max(0, box.w - ScrollBarThickness);
  if (Horz().IsScrollBarVisible()) box.h = std::max(0, box.h - ScrollBarThickness);
  return box;
}

void ScrollingView::Relayout() {
  const backend::Rect inner = InnerBox();
  UpdateAutoScrollBars(control_, inner.w, inner.h, ScrollBarThickness, ScrollBarThickness, Horz(),
                       Vert());
  SyncBars();
}

void ScrollingView::SyncBars() {
  const auto [x, y, w, h] = InnerBox();
  const int s = ScrollBarThickness;
  const bool horz = Horz().IsScrollBarVisible();
  const bool vert = Vert().IsScrollBarVisible();
  if (vert) {
    // With both bars shown, neither covers the corner. For a 200 by 100 inner box at (0, 0), this
    // bar gets x 184 and height 84, the other y 84 and width 184.
    vertBar_->resize(x + w - s, y, s, std::max(0, h - (horz ? s : 0)));
    vertBar_->SetModel(Vert().Position(), Vert().Range(), Vert().VisibleExtent());
    if (!vertBar_->visible()) vertBar_->show();
  } else if (vertBar_->visible()) {
    vertBar_->hide();
  }
  if (horz) {
    horzBar_->resize(x, y + h - s, std::max(0, w - (vert ? s : 0)), s);
    horzBar_->SetModel(Horz().Position(), Horz().Range(), Horz().VisibleExtent());
    if (!horzBar_->visible()) horzBar_->show();
  } else if (horzBar_->visible()) {
    horzBar_->hide();
  }
  Group().redraw();
}

void ScrollingView::PlaceChildren() {
  for (int i = 0; i < control_.ControlCount(); ++i) control_.Controls(i)->View().Place();
}

}  // namespace vcl::detail
