/*
 * Draws a scroll bar and turns mouse actions into scroll commands for the handler. SetModel is the
 * sole way in for position, range and page; Layout converts them to pixels, and drawing, hit
 * testing and dragging all build on it. A press on an arrow or the track sends its command at once
 * and then repeats on a timer. A drag changes only trackPosition_, which goes out as one
 * scPosition command on release.
 */
#include "framework/backend/fltk/ScrollBarWidget.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "framework/backend/fltk/SystemColors.h"

namespace vcl::detail {
namespace {

// Keeps the thumb large enough to grab: a page of 10 in a range of 1000 on a 100 pixel track would
// give 1 pixel.
constexpr int MinThumbLength = 8;  // pixels
// How far a dragged thumb's pointer may stray from the bar, in bar thicknesses.
constexpr int DragMarginAcross = 8;
constexpr int DragMarginAlong = 2;
constexpr double FirstRepeatDelay = 0.4;  // seconds before holding a button repeats
constexpr double RepeatInterval = 0.05;   // seconds between repeats

// The right and bottom edges are outside, so adjoining boxes share no pixel and an empty box
// contains nothing.
bool Inside(const ScrollBarWidget::Box& B, int X, int Y) {
  return X >= B.x && X < B.x + B.w && Y >= B.y && Y < B.y + B.h;
}

}  // namespace

ScrollBarWidget::ScrollBarWidget(bool Vertical, CommandHandler Handler)
    : Fl_Widget(0, 0, 1, 1), vertical_(Vertical), handler_(std::move(Handler)) {
  clear_visible_focus();
}

ScrollBarWidget::~ScrollBarWidget() {
  // The timer holds a bare pointer to this widget and must not outlive it.
  StopRepeat();
}

void ScrollBarWidget::SetModel(int Position, int Range, int Page) {
  if (Position == position_ && Range == range_ && Page == page_) return;
  position_ = Position;
  range_ = Range;
  page_ = Page;
  // During a drag the thumb stays with the pointer; the new position shows once the drag is over.
  if (!dragging_) trackPosition_ = position_;
  redraw();
}

int ScrollBarWidget::MaxPosition() const {
  // A range of 100 with a page of 30 scrolls up to 70; a page that covers the range leaves 0,
  // meaning nothing to scroll.
  return std::max(0, range_ - page_);
}

// Works along the bar, with offsets from its start. A vertical bar 16 wide and 132 high has 16
// pixel arrows and a track of 100. With range 200 and page 50 the thumb is 25 long and travels 75
// pixels for positions 0 to 150, so position 60 puts it at 16 + 30 = 46.
ScrollBarWidget::Axis ScrollBarWidget::Layout(int ShownPosition) const {
  const int length = vertical_ ? h() : w();
  const int thickness = vertical_ ? w() : h();
  Axis a{};
  // On a short bar the arrows share the length: 20 pixels at a thickness of 16 give two arrows of
  // 10 and no track.
  a.arrow = std::min(thickness, length / 2);
  a.trackStart = a.arrow;
  a.trackLength = std::max(0, length - 2 * a.arrow);
  if (range_ > 0 && page_ < range_) {
    // Multiplied as long long, since track length times page can exceed an int.
    const long long scaled = static_cast<long long>(a.trackLength) * page_ / range_;
    a.thumbLength = std::max(MinThumbLength, static_cast<int>(scaled));
  }
  if (a.thumbLength > a.trackLength) a.thumbLength = 0;  // no room: the track shows no thumb
  const int maxPos = MaxPosition();
  const int travel = a.trackLength - a.thumbLength;
  a.thumbStart = a.trackStart;
  if (a.thumbLength > 0 && maxPos > 0) {
    a.thumbStart += static_cast<int>(static_cast<long long>(travel) * ShownPosition / maxPos);
  }
  return a;
}

ScrollBarWidget::Box ScrollBarWidget::FirstArrow() const {
  const Axis a = Layout(position_);
  return vertical_ ? Box{x(), y(), w(), a.arrow} : Box{x(), y(), a.arrow, h()};
}

ScrollBarWidget::Box ScrollBarWidget::SecondArrow() const {
  const Axis a = Layout(position_);
  return vertical_ ? Box{x(), y() + h() - a.arrow, w(), a.arrow}
                   : Box{x() + w() - a.arrow, y(), a.arrow, h()};
}

ScrollBarWidget::Box ScrollBarWidget::Thumb() const {
  // While dragging, the thumb is shown where the pointer took it, not at the model's position.
  const Axis a = Layout(dragging_ ? trackPosition_ : position_);
  return vertical_ ? Box{x(), y() + a.thumbStart, w(), a.thumbLength}
                   : Box{x() + a.thumbStart, y(), a.thumbLength, h()};
}

ScrollBarWidget::Part ScrollBarWidget::HitTest(int X, int Y) const {
  if (!Inside(Box{x(), y(), w(), h()}, X, Y)) return Part::Nowhere;
  if (Inside(FirstArrow(), X, Y)) return Part::FirstArrow;
  if (Inside(SecondArrow(), X, Y)) return Part::SecondArrow;
  const Box thumb = Thumb();
  // Without a thumb the track has no before or after, so a click there does nothing.
  if (thumb.w == 0 || thumb.h == 0) return Part::Nowhere;
  if (Inside(thumb, X, Y)) return Part::Thumb;
  const int along = Along(X, Y);
  const int thumbAlong = vertical_ ? thumb.y - y() : thumb.x - x();
  return along < thumbAlong ? Part::TrackBefore : Part::TrackAfter;
}

// For a vertical bar 16 pixels thick the margin is 128 pixels to either side and 32 beyond each
// end.
bool ScrollBarWidget::NearBar(int X, int Y) const {
  const int thickness = vertical_ ? w() : h();
  const int across = DragMarginAcross * thickness;
  const int along = DragMarginAlong * thickness;
  const int mx = vertical_ ? across : along;
  const int my = vertical_ ? along : across;
  return Inside(Box{x() - mx, y() - my, w() + 2 * mx, h() + 2 * my}, X, Y);
}

// The inverse of Layout, rounded to the nearest position. In the example there, point 58 less the
// track start 16 and half the thumb 12 leaves 30, and (30 * 150 + 37) / 75 gives 60. Points beyond
// the travel are clamped to the ends.
int ScrollBarWidget::PositionAt(int AlongBar) const {
  const Axis a = Layout(position_);
  const int travel = a.trackLength - a.thumbLength;
  if (travel <= 0 || a.thumbLength == 0) return 0;
  const int offset = AlongBar - a.trackStart - a.thumbLength / 2;
  const long long pos = (static_cast<long long>(offset) * MaxPosition() + travel / 2) / travel;
  return static_cast<int>(std::clamp<long long>(pos, 0, MaxPosition()));
}

void ScrollBarWidget::Command(TScrollCode Code, int Pos) {
  if (handler_) handler_(Code, Pos);
}

void ScrollBarWidget::CommandFor(Part APart) {
  switch (APart) {
    case Part::FirstArrow:
      Command(TScrollCode::scLineUp);
      break;
    case Part::SecondArrow:
      Command(TScrollCode::scLineDown);
      break;
    case Part::TrackBefore:
      Command(TScrollCode::scPageUp);
      break;
    case Part::TrackAfter:
      Command(TScrollCode::scPageDown);
      break;
    // The thumb and Nowhere have no step command.
    default:
      break;
  }
}

int ScrollBarWidget::handle(int Event) {
  switch (Event) {
    case FL_PUSH: {
      if (Fl::event_button() == FL_RIGHT_MOUSE) {
        ShowMenu();
        return 1;
      }
      if (Fl::event_button() != FL_LEFT_MOUSE) return 1;
      const Part part = HitTest(Fl::event_x(), Fl::event_y());
      pressed_ = part;
      if (part == Part::Thumb) {
        const Box thumb = Thumb();
        dragging_ = true;
        trackPosition_ = position_;
        // Where in the thumb it was grabbed; subtracted while dragging so that the thumb does not
        // jump to the pointer.
        dragOffset_ =
            Along(Fl::event_x(), Fl::event_y()) - (vertical_ ? thumb.y - y() : thumb.x - x());
      } else if (part != Part::Nowhere) {
        CommandFor(part);
        StartRepeat();
      }
      redraw();
      return 1;
    }
    case FL_DRAG:
      if (dragging_) {
        // Only the lengths are used here, and they do not depend on the position passed in.
        const Axis a = Layout(position_);
        const int travel = a.trackLength - a.thumbLength;
        const int along = Along(Fl::event_x(), Fl::event_y()) - dragOffset_ - a.trackStart;
        const long long pos =
            travel > 0 ? (static_cast<long long>(along) * MaxPosition() + travel / 2) / travel : 0;
        // Outside the margin the thumb shows the model's position again, but the drag goes on and
        // resumes when the pointer comes back.
        const int clamped = NearBar(Fl::event_x(), Fl::event_y())
                                ? static_cast<int>(std::clamp<long long>(pos, 0, MaxPosition()))
                                : position_;
        if (clamped != trackPosition_) {
          trackPosition_ = clamped;
          redraw();
        }
      }
      return 1;
    case FL_RELEASE:
      StopRepeat();
      if (dragging_) {
        // Cleared before the command, so that a SetModel call made by the handler also updates
        // trackPosition_ and the thumb shows the model's answer.
        dragging_ = false;
        if (NearBar(Fl::event_x(), Fl::event_y())) {
          Command(TScrollCode::scPosition, trackPosition_);
        } else {
          trackPosition_ = position_;
        }
      }
      pressed_ = Part::Nowhere;
      redraw();
      return 1;
    case FL_HIDE:
    case FL_DEACTIVATE:
      // The release may never come: hiding drops the pushed widget.
      EndPress();
      return Fl_Widget::handle(Event);
    case FL_ENTER:
    case FL_LEAVE:
    case FL_MOVE:
      return 1;
    default:  // no wheel, no keys, no focus
      return 0;
  }
}

void ScrollBarWidget::StartRepeat() {
  // Drops a timer still pending, so that two never run at once.
  Fl::remove_timeout(Repeat, this);
  Fl::add_timeout(FirstRepeatDelay, Repeat, this);
}

void ScrollBarWidget::StopRepeat() {
  Fl::remove_timeout(Repeat, this);
}

// Abandons a drag without sending a command; the thumb returns to the model's position.
void ScrollBarWidget::EndPress() {
  StopRepeat();
  pressed_ = Part::Nowhere;
  dragging_ = false;
  trackPosition_ = position_;
  redraw();
}

void ScrollBarWidget::Repeat(void* Data) {
  auto* self = static_cast<ScrollBarWidget*>(Data);
  // The press has ended without a release reaching this widget, or the bar can no longer be used.
  if (Fl::pushed() != self || !self->visible_r() || !self->active_r()) {
    self->EndPress();
    return;
  }
  // Keeps going only while the pointer stays on the pressed part: a page step stops once the
  // thumb has reached the pointer.
  if (self->pressed_ == Part::Nowhere || self->pressed_ == Part::Thumb) return;
  // The timer is not armed again here, so moving back onto the part does not resume the repeat;
  // that takes a new press.
  if (self->HitTest(Fl::event_x(), Fl::event_y()) != self->pressed_) return;
  self->CommandFor(self->pressed_);
  // Counts from when the last timeout was due rather than from now, which keeps the pace even.
  Fl::repeat_timeout(RepeatInterval, Repeat, Data);
}

void ScrollBarWidget::ShowMenu() {
  // Read before the menu opens, because the popup runs its own event loop and changes the event
  // coordinates.
  const int at = Along(Fl::event_x(), Fl::event_y());
  const Fl_Menu_Item items[] = {
      {"Scroll Here", 0, nullptr, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
      {vertical_ ? "Top" : "Left Edge", 0, nullptr, nullptr, 0, 0, 0, 0, 0},
      {vertical_ ? "Bottom" : "Right Edge", 0, nullptr, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
      {vertical_ ? "Page Up" : "Page Left", 0, nullptr, nullptr, 0, 0, 0, 0, 0},
      {vertical_ ? "Page Down" : "Page Right", 0, nullptr, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
      {vertical_ ? "Scroll Up" : "Scroll Left", 0, nullptr, nullptr, 0, 0, 0, 0, 0},
      {vertical_ ? "Scroll Down" : "Scroll Right", 0, nullptr, nullptr, 0, 0, 0, 0, 0},
      {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0}};
  const Fl_Menu_Item* chosen = items->popup(Fl::event_x(), Fl::event_y());
  if (chosen == nullptr) return;
  // Matched to the menu items by index, so both lists must keep the same order.
  const TScrollCode codes[] = {
      TScrollCode::scPosition, TScrollCode::scTop,    TScrollCode::scBottom,  TScrollCode::scPageUp,
      TScrollCode::scPageDown, TScrollCode::scLineUp, TScrollCode::scLineDown};
  const auto index = chosen - items;
  // Only the first entry, Scroll Here, carries a position.
  Command(codes[index], index == 0 ? PositionAt(at) : 0);
}

void ScrollBarWidget::DrawArrow(const Box& B, bool First, bool Pressed) const {
  fl_draw_box(Pressed ? FL_THIN_DOWN_BOX : FL_UP_BOX, B.x, B.y, B.w, B.h, ToFlColor(clBtnFace));
  // A pressed arrow shifts by one pixel to the right and down, along with its sunken box.
  const int cx = B.x + B.w / 2 + (Pressed ? 1 : 0);
  const int cy = B.y + B.h / 2 + (Pressed ? 1 : 0);
  const int s = std::max(1, std::min(B.w, B.h) / 4);
  // Grey when there is nothing to scroll.
  fl_color(MaxPosition() > 0 ? FL_BLACK : ToFlColor(clBtnShadow));
  if (vertical_) {
    const int d = First ? -1 : 1;
    // The direction d mirrors the triangle. In a 16 pixel box s is 4: the up arrow's base is 8
    // wide and 2 below the centre, its tip 2 above.
    fl_polygon(cx - s, cy - d * s / 2, cx + s, cy - d * s / 2, cx, cy + d * (s + 1) / 2);
  } else {
    const int d = First ? -1 : 1;
    fl_polygon(cx - d * s / 2, cy - s, cx - d * s / 2, cy + s, cx + d * (s + 1) / 2, cy);
  }
}

void ScrollBarWidget::draw() {
  // The classic track: a light tone between highlight and face.
  fl_rectf(x(), y(), w(), h(), fl_color_average(FL_WHITE, ToFlColor(clScrollBar), 0.5f));
  DrawArrow(FirstArrow(), true, pressed_ == Part::FirstArrow);
  DrawArrow(SecondArrow(), false, pressed_ == Part::SecondArrow);
  const Box thumb = Thumb();
  // A bar that cannot scroll shows an empty track.
  if (thumb.w > 0 && thumb.h > 0 && MaxPosition() > 0) {
    fl_draw_box(FL_UP_BOX, thumb.x, thumb.y, thumb.w, thumb.h, ToFlColor(clBtnFace));
  }
}

}  // namespace vcl::detail
