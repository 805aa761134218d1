/*
 * Keeps two scroll bars in a container widget and lays them out with the child controls in its
 * inner area. A user's action on a bar goes to CoreEvents with the control and the bar's kind; the
 * state to show comes in through ShowScrollBars. A derived view must call SetGroup before anything
 * that uses Group(), since the pointer is null until then.
 */
#include "backends/fltk/ScrollingView.h"

#include <FL/Fl_Group.H>

#include <algorithm>

#include "framework/backend/CoreEvents.h"
#include "framework/backend/FormView.h"
#include "backends/fltk/NoCurrentGroup.h"
#include "backends/fltk/ScrollBarWidget.h"

namespace vcl::fltk {

template <class Interface>
ScrollingView<Interface>::ScrollingView(TScrollingWinControl& Control)
    : ControlView<Interface>(Control), control_(Control) {
  const NoCurrentGroup detached;
  // The handler holds a bare this, which is sound because the view owns the bar that keeps it.
  horzBar_ = std::make_unique<ScrollBarWidget>(false, [this](TScrollCode Code, int Pos) {
    backend::CoreEvents::ScrollBarAction(control_, TScrollBarKind::sbHorizontal, Code, Pos);
  });
  vertBar_ = std::make_unique<ScrollBarWidget>(true, [this](TScrollCode Code, int Pos) {
    backend::CoreEvents::ScrollBarAction(control_, TScrollBarKind::sbVertical, Code, Pos);
  });
  horzBar_->hide();
  vertBar_->hide();
}

template <class Interface>
ScrollingView<Interface>::~ScrollingView() = default;

template <class Interface>
void ScrollingView<Interface>::SetGroup(Fl_Group& Container) {
  group_ = &Container;
  this->SetWidget(Container);
  // The horizontal bar goes in first: AttachChild inserts each control just before it, and so
  // below both bars.
  Container.add(*horzBar_);
  Container.add(*vertBar_);
}

template <class Interface>
bool ScrollingView<Interface>::IsBar(const Fl_Widget& Widget) const {
  return &Widget == horzBar_.get() || &Widget == vertBar_.get();
}

template <class Interface>
void ScrollingView<Interface>::AttachChild(backend::ControlView& Child) {
  // Controls go below the bars so a click on a bar always reaches the bar.
  Group().insert(Child.Native().Widget(), horzBar_.get());
}

template <class Interface>
backend::Point ScrollingView<Interface>::ChildOrigin() const {
  const backend::Rect inner = this->InnerBox();
  return {inner.x, inner.y};
}

template <class Interface>
void ScrollingView<Interface>::ShowScrollBars(const backend::ScrollBarState& Horz,
                                              const backend::ScrollBarState& Vert) {
  // Both states are kept so that PlaceContents can lay the bars out again after a move without
  // asking for them.
  horz_ = Horz;
  vert_ = Vert;
  PlaceBars();
}

template <class Interface>
void ScrollingView<Interface>::PlaceBars() {
  const auto [x, y, w, h] = this->InnerBox();
  const int s = ScrollBarThickness;
  const bool horz = horz_.Shown;
  const bool vert = vert_.Shown;
  if (vert) {
    // Each bar gives up its end to the other: with both shown in a 100 by 80 inner area, the
    // vertical bar is 16 by 64, the horizontal one 84 by 16, and the 16 by 16 corner stays free.
    vertBar_->resize(x + w - s, y, s, std::max(0, h - (horz ? s : 0)));
    vertBar_->SetModel(vert_.Position, vert_.Range, vert_.Page);
    if (!vertBar_->visible()) vertBar_->show();
  } else if (vertBar_->visible()) {
    vertBar_->hide();
  }
  if (horz) {
    horzBar_->resize(x, y + h - s, std::max(0, w - (vert ? s : 0)), s);
    horzBar_->SetModel(horz_.Position, horz_.Range, horz_.Page);
    if (!horzBar_->visible()) horzBar_->show();
  } else if (horzBar_->visible()) {
    horzBar_->hide();
  }
  Group().redraw();
}

template <class Interface>
void ScrollingView<Interface>::PlaceContents() {
  PlaceBars();
  for (int i = 0; i < control_.ControlCount(); ++i) control_.Controls(i)->View().Place();
}

// The template bodies are in this source file, so a view over another interface needs its own
// instantiation here to link.
template class ScrollingView<backend::ScrollingView>;
template class ScrollingView<backend::FormView>;

}  // namespace vcl::fltk
