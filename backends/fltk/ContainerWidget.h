#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <type_traits>

#include "framework/TColor.h"
#include "backends/fltk/ScrollBarWidget.h"
#include "backends/fltk/ScrollingView.h"
#include "backends/fltk/SystemColors.h"

namespace vcl::fltk {

// The widget of a scrolling control (Base = Fl_Window for a form, Fl_Group for a scroll box;
// Interface is its view's).
// Single-buffered: a full repaint erases the client area to the background, then draws the
// children clipped to it, then the bars. The widgets it holds belong to their views.
template <class Base, class Interface>
class ContainerWidget : public Base {
 public:
  ContainerWidget(ScrollingView<Interface>& View, int X, int Y, int W, int H)
      : Base(X, Y, W, H), view_(View) {
    Base::end();
  }
  ~ContainerWidget() override {
    while (Base::children() > 0) Base::remove(Base::children() - 1);
  }

  void resize(int X, int Y, int W, int H) override {
    if constexpr (std::is_base_of_v<Fl_Window, Base>) {
      Base::resize(X, Y, W, H);
    } else {
      Fl_Widget::resize(X, Y, W, H);  // the view places the children itself
    }
  }

  int handle(int Event) override {
    switch (Event) {
      case FL_PUSH:
        // The frame, the edge and the corner between the bars take no clicks; parts of
        // children scrolled out of the client area take none either.
        if (!InClientArea() && !OnBar()) return 0;
        return Base::handle(Event);
      case FL_MOUSEWHEEL:
        return 0;
      default:
        return Base::handle(Event);
    }
  }

 protected:
  virtual void DrawFrame() {}

  void draw() override {
    const bool full = (Base::damage() & ~FL_DAMAGE_CHILD) != 0;
    const backend::Rect client = view_.Scrolling().ClientBox();
    if (full) {
      DrawFrame();
      const backend::Rect inner = view_.InnerBox();
      fl_rectf(inner.x, inner.y, inner.w, inner.h, ToFlColor(view_.Scrolling().Color()));
      if (view_.Scrolling().HorzScrollBar().IsScrollBarVisible() &&
          view_.Scrolling().VertScrollBar().IsScrollBarVisible()) {
        fl_rectf(client.x + client.w, client.y + client.h, ScrollBarThickness, ScrollBarThickness,
                 ToFlColor(clBtnFace));
      }
    }
    fl_push_clip(client.x, client.y, client.w, client.h);
    for (int i = 0; i < Base::children(); ++i) {
      Fl_Widget& child = *Base::child(i);
      if (view_.IsBar(child)) continue;
      if (full) {
        Base::draw_child(child);
      } else {
        Base::update_child(child);
      }
    }
    fl_pop_clip();
    for (Fl_Widget* bar :
         {static_cast<Fl_Widget*>(&view_.HorzBar()), static_cast<Fl_Widget*>(&view_.VertBar())}) {
      if (full) {
        Base::draw_child(*bar);
      } else {
        Base::update_child(*bar);
      }
    }
  }

  ScrollingView<Interface>& view_;

 private:
  static bool Contains(const Fl_Widget& W, int X, int Y) {
    return W.visible() && X >= W.x() && X < W.x() + W.w() && Y >= W.y() && Y < W.y() + W.h();
  }
  bool OnBar() const {
    return Contains(view_.HorzBar(), Fl::event_x(), Fl::event_y()) ||
           Contains(view_.VertBar(), Fl::event_x(), Fl::event_y());
  }
  bool InClientArea() const {
    const backend::Rect client = view_.Scrolling().ClientBox();
    const int x = Fl::event_x();
    const int y = Fl::event_y();
    return x >= client.x && x < client.x + client.w && y >= client.y && y < client.y + client.h;
  }
};

}  // namespace vcl::fltk
