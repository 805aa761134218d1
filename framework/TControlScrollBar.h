#pragma once

namespace vcl {

class TScrollingWinControl;

enum class TScrollBarKind { sbHorizontal, sbVertical };

// What the user asked a scroll bar for (arrows, track, thumb, the bar's own menu).
enum class TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTop, scBottom };

// One automatic scroll bar of a scrolling control (a form or a scroll box). The range follows
// the controls inside; the bar shows only when the range exceeds the visible extent.
class TControlScrollBar {
 public:
  // One of Control's two bars.
  TControlScrollBar(TScrollingWinControl& Control, TScrollBarKind Kind);

  TScrollBarKind Kind() const { return kind_; }
  // 0 .. Range() - visible extent; setting it scrolls the contents.
  int Position() const { return position_; }
  void SetPosition(int Value);
  // Extent of the contents (right-most / bottom-most control edge at position 0).
  int Range() const { return range_; }
  bool IsScrollBarVisible() const { return shown_; }
  // Pixels per arrow click.
  int Increment() const { return increment_; }
  void SetIncrement(int Value) { increment_ = Value; }

  // The largest valid position for the current range and visible extent.
  int MaxPosition() const;

  // Carries out one scroll bar command: an arrow moves Increment(), the track one visible
  // extent, scPosition goes to Pos (the thumb's release point), top/bottom to the ends.
  void ScrollMessage(TScrollCode Code, int Pos = 0);

  // Framework internals: the layout sets these.
  void Update(int Range, int Visible, bool Shown);
  int VisibleExtent() const { return visible_; }

 private:
  // Moves the contents to the (clamped) position; returns whether it changed.
  bool ScrollTo(int Value);

  TScrollingWinControl& control_;
  TScrollBarKind kind_;
  int position_ = 0;
  int range_ = 0;
  int visible_ = 0;
  int increment_ = 8;
  bool shown_ = false;
};

}  // namespace vcl
