#pragma once

#include <FL/Fl_Widget.H>

#include <functional>

#include "framework/TControlScrollBar.h"
#include "framework/ScrollBarGeometry.h"

namespace vcl::fltk {

// A classic scroll bar. It never changes the position itself: every user action becomes a
// command for the owning TControlScrollBar, which answers with SetModel. Dragging the thumb
// moves only the thumb; the command is sent on release. Once the pointer leaves a margin around
// the bar, the thumb goes back to where the drag started and a release there does nothing.
// No wheel, no keyboard, no focus.
class ScrollBarWidget : public Fl_Widget {
 public:
  using CommandHandler = std::function<void(TScrollCode Code, int Pos)>;

  ScrollBarWidget(bool Vertical, CommandHandler Handler);
  ~ScrollBarWidget() override;

  // Position in 0 .. Range - Page; Page is the visible extent.
  void SetModel(int Position, int Range, int Page);
  int Position() const { return position_; }
  bool Dragging() const { return dragging_; }
  bool Vertical() const { return vertical_; }

  using Box = ScrollBarGeometry::Box;
  // In window coordinates.
  Box FirstArrow() const;
  Box SecondArrow() const;
  Box Thumb() const;  // w or h is 0 when there is no room for a thumb

  int handle(int Event) override;

 protected:
  void draw() override;

 private:
  using Part = ScrollBarGeometry::Part;

  // The bar as it stands now: its box and its model.
  ScrollBarGeometry Geometry() const;
  // The position the thumb shows: where it is dragged to, else the model's.
  int ShownPosition() const { return dragging_ ? trackPosition_ : position_; }
  // The left button's press, drag and release, at a point in window coordinates.
  void Press(int X, int Y);
  void DragTo(int X, int Y);
  void Release(int X, int Y);
  void Command(TScrollCode Code, int Pos = 0);
  void CommandFor(Part APart);
  void StartRepeat();
  void StopRepeat();
  // Forgets a press whose release will not arrive.
  void EndPress();
  static void Repeat(void* Data);
  void ShowMenu();
  void DrawArrow(const Box& B, bool First, bool Pressed) const;

  bool vertical_;
  CommandHandler handler_;
  int position_ = 0;
  int range_ = 0;
  int page_ = 0;
  Part pressed_ = Part::Nowhere;
  bool dragging_ = false;
  int grip_ = 0;  // where along the dragged thumb the pointer holds it
  int trackPosition_ = 0;
};

}  // namespace vcl::fltk
