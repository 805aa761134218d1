#pragma once

#include <FL/Fl_Widget.H>

#include <functional>

#include "framework/TControlScrollBar.h"

namespace vcl::detail {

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

  struct Box {
    int x, y, w, h;
  };
  // In window coordinates.
  Box FirstArrow() const;
  Box SecondArrow() const;
  Box Thumb() const;  // w or h is 0 when there is no room for a thumb

  int handle(int Event) override;

 protected:
  void draw() override;

 private:
  enum class Part { Nowhere, FirstArrow, SecondArrow, TrackBefore, TrackAfter, Thumb };

  struct Axis {
    int arrow, trackStart, trackLength, thumbStart, thumbLength;
  };
  Axis Layout(int ShownPosition) const;
  int Along(int X, int Y) const { return vertical_ ? Y - y() : X - x(); }
  Part HitTest(int X, int Y) const;
  bool NearBar(int X, int Y) const;
  int MaxPosition() const;
  // The position whose thumb centre lies at the given point along the bar.
  int PositionAt(int AlongBar) const;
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
  int dragOffset_ = 0;
  int trackPosition_ = 0;
};

}  // namespace vcl::detail
