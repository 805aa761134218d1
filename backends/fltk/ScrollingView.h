#pragma once

#include <FL/Enumerations.H>

#include <memory>

#include "framework/TScrollingWinControl.h"
#include "framework/backend/ScrollingView.h"
#include "backends/fltk/ControlView.h"

class Fl_Group;

namespace vcl::fltk {

class ScrollBarWidget;

// The classic scroll bar thickness (SM_CXVSCROLL at 96 dpi).
inline constexpr int ScrollBarThickness = 16;  // pixels

// The view of a control that scrolls its children with two automatic scroll bars: a form or
// a scroll box. Children count from the inner area's top-left; scrolling moves them. The bars
// are widgets of the container, placed in its window's coordinates.
template <class Interface>
class ScrollingView : public ControlView<Interface> {
 public:
  explicit ScrollingView(TScrollingWinControl& Control);
  ~ScrollingView() override;

  Fl_Group& Group() const { return *group_; }

  TScrollingWinControl& Scrolling() const { return control_; }
  int VertBarWidth() const override { return ScrollBarThickness; }
  int HorzBarHeight() const override { return ScrollBarThickness; }
  void ShowScrollBars(const backend::ScrollBarState& Horz,
                      const backend::ScrollBarState& Vert) override;
  ScrollBarWidget& HorzBar() const { return *horzBar_; }
  ScrollBarWidget& VertBar() const { return *vertBar_; }
  bool IsBar(const Fl_Widget& Widget) const;

  void AttachChild(backend::ControlView& Child) override;
  backend::Point ChildOrigin() const override;

 protected:
  // The control moved: the bars and the children's widgets go with it.
  void PlaceContents();

  // Derived views call this once their group widget exists: it is the view's widget, and
  // holds the bars.
  void SetGroup(Fl_Group& Container);

 private:
  void PlaceBars();

  TScrollingWinControl& control_;
  Fl_Group* group_ = nullptr;
  backend::ScrollBarState horz_;
  backend::ScrollBarState vert_;
  std::unique_ptr<ScrollBarWidget> horzBar_;
  std::unique_ptr<ScrollBarWidget> vertBar_;
};

}  // namespace vcl::fltk
