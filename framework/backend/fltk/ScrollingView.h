#pragma once

#include <FL/Enumerations.H>

#include <memory>

#include "framework/TControlScrollBar.h"
#include "framework/backend/ScrollingView.h"
#include "framework/backend/fltk/ControlView.h"

class Fl_Group;

namespace vcl {
class TWinControl;
}

namespace vcl::detail {

class ScrollBarWidget;

// The classic scroll bar thickness (SM_CXVSCROLL at 96 dpi).
inline constexpr int ScrollBarThickness = 16;  // pixels

// The view of a control that scrolls its children with two automatic scroll bars: a form or
// a scroll box. Children count from the inner area's top-left; scrolling moves them.
class ScrollingView : public ControlView, public virtual backend::ScrollingView {
 public:
  explicit ScrollingView(TWinControl& Control);
  ~ScrollingView() override;

  virtual TControlScrollBar& Horz() const = 0;
  virtual TControlScrollBar& Vert() const = 0;
  // The area inside the frame or edge, bars included, in window coordinates.
  virtual backend::Rect InnerBox() const = 0;
  virtual Fl_Color Background() const = 0;
  virtual Fl_Group& Group() const = 0;

  // The visible client area: the inner area less the bars shown.
  backend::Rect ClientBox() const override;
  ScrollBarWidget& HorzBar() const { return *horzBar_; }
  ScrollBarWidget& VertBar() const { return *vertBar_; }
  bool IsBar(const Fl_Widget& Widget) const;

  void AttachChild(backend::ControlView& Child) override;
  backend::Point ChildOrigin() const override;
  void ChildrenChanged() override { Relayout(); }
  void ScrollPositionChanged() override { SyncBars(); }

  // Recomputes the ranges from the children and shows or hides the bars.
  void Relayout();
  // Moves the bar widgets to match the scroll bars' state.
  void SyncBars();
  void PlaceChildren();

 protected:
  // Derived views call this once their group widget exists.
  void AttachBars();

 private:
  TWinControl& control_;
  std::unique_ptr<ScrollBarWidget> horzBar_;
  std::unique_ptr<ScrollBarWidget> vertBar_;
};

}  // namespace vcl::detail
