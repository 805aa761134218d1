/*
 * Paints a classic scroll bar and turns mouse input into scroll commands for a handler. It does
 * not scroll by itself: the owner answers a command by passing new values to SetModel. Pressing an
 * arrow or the track sends a command at once and starts a repeating timer, while pressing the
 * thumb starts a drag that sends its position only on release. Hit tests and painting build the
 * geometry afresh from the model and the widget's box.
 */
#include "backends/fltk/ScrollBarWidget.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "backends/fltk/SystemColors.h"

namespace vcl::fltk {
namespace {

constexpr double FirstRepeatDelay = 0.4;  // seconds before holding a button repeats
constexpr double RepeatInterval = 0.05;   // seconds between repeats

}  // namespace

ScrollBarWidget::ScrollBarWidget(bool Vertical, CommandHandler Handler)
    : Fl_Widget(0, 0, 1, 1), vertical_(Vertical), handler_(std::move(Handler)) {
  clear_visible_focus();
}

ScrollBarWidget::~ScrollBarWidget() {
  // A pending timeout holds a pointer to this widget and would otherwise fire after it is gone.
  StopRepeat();
}

void ScrollBarWidget::SetModel(int Position, int Range, int Page) {
  if (Position == position_ && Range == range_ && Page == page_) return;
  position_ = Position;
  range_ = Range;
  page_ = Page;
  // During a drag the thumb belongs to the pointer, so a model change must not pull it away.
  if (!dragging_) trackPosition_ = position_;
  redraw();
}

ScrollBarGeometry ScrollBarWidget::Geometry() const {
  return ScrollBarGeometry(vertical_, Box{x(), y(), w(), h()}, range_, page_);
}

ScrollBarWidget::Box ScrollBarWidget::FirstArrow() const {
  return Geometry().FirstArrow();
}

ScrollBarWidget::Box ScrollBarWidget::SecondArrow() const {
  return Geometry().SecondArrow();
}

ScrollBarWidget::Box ScrollBarWidget::Thumb() const {
  return Geometry().Thumb(ShownPosition());
}

void ScrollBarWidget::Command(TScrollCode Code, int Pos) {
  // Without a handler the command is simply dropped.
  if (handler_) handler_(Code, Pos);
}

// Up and down codes also serve as left and right on a horizontal bar. The thumb and Nowhere send
// nothing.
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
    default:
      break;
  }
}

int ScrollBarWidget::handle(int Event) {
  switch (Event) {
    case FL_PUSH:
      if (Fl::event_button() == FL_RIGHT_MOUSE) {
        ShowMenu();
      } else if (Fl::event_button() == FL_LEFT_MOUSE) {
        Press(Fl::event_x(), Fl::event_y());
      }
      // Accepting the push makes this FLTK's pushed widget, which brings it the drag and release
      // events and which Repeat checks for.
      return 1;
    case FL_DRAG:
      if (dragging_) DragTo(Fl::event_x(), Fl::event_y());
      return 1;
    case FL_RELEASE:
      Release(Fl::event_x(), Fl::event_y());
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

void ScrollBarWidget::Press(int X, int Y) {
  const ScrollBarGeometry geometry = Geometry();
  pressed_ = geometry.HitTest(X, Y, ShownPosition());
  if (pressed_ == Part::Thumb) {
    // Taken once at the press and used for the whole drag.
    grip_ = geometry.Grip(X, Y, ShownPosition());
    dragging_ = true;
    // A click on the thumb without movement thus releases at the position it started from.
    trackPosition_ = position_;
  } else if (pressed_ != Part::Nowhere) {
    // The first step comes at once, the timer's later: a button held for 0.47 s steps at 0, 0.4
    // and 0.45 s.
    CommandFor(pressed_);
    StartRepeat();
  }
  redraw();
}

// Moves only the drawn thumb; the handler hears nothing until the release.
void ScrollBarWidget::DragTo(int X, int Y) {
  const int shown = Geometry().DragPosition(X, Y, grip_, position_);
  if (shown == trackPosition_) return;
  trackPosition_ = shown;
  redraw();
}

void ScrollBarWidget::Release(int X, int Y) {
  StopRepeat();
  if (dragging_) {
    // Cleared before the command, so that a SetModel call made by the handler also updates
    // trackPosition_.
    dragging_ = false;
    if (Geometry().NearBar(X, Y)) {
      Command(TScrollCode::scPosition, trackPosition_);
    } else {
      // Released too far from the bar, the drag is abandoned and the thumb goes back to the
      // model's position.
      trackPosition_ = position_;
    }
  }
  pressed_ = Part::Nowhere;
  redraw();
}

void ScrollBarWidget::StartRepeat() {
  // FLTK would keep both timeouts if one were still pending, and the steps would come twice as
  // often.
  Fl::remove_timeout(Repeat, this);
  Fl::add_timeout(FirstRepeatDelay, Repeat, this);
}

void ScrollBarWidget::StopRepeat() {
  Fl::remove_timeout(Repeat, this);
}

// Abandons a press without sending a command, unlike Release, which may send the dragged position.
void ScrollBarWidget::EndPress() {
  StopRepeat();
  pressed_ = Part::Nowhere;
  dragging_ = false;
  trackPosition_ = position_;
  redraw();
}

void ScrollBarWidget::Repeat(void* Data) {
  auto* self = static_cast<ScrollBarWidget*>(Data);
  // The press can end without a release event reaching this widget, for instance when the pushed
  // widget is reset elsewhere, so each tick checks again.
  if (Fl::pushed() != self || !self->visible_r() || !self->active_r()) {
    self->EndPress();
    return;
  }
  // Keeps going only while the pointer stays on the pressed part: a page step stops once the
  // thumb has reached the pointer.
  if (self->pressed_ == Part::Nowhere || self->pressed_ == Part::Thumb) return;
  const ScrollBarGeometry geometry = self->Geometry();
  // Leaving the part ends the repeat for this press: no new timeout is set, so moving back does
  // not resume it.
  if (geometry.HitTest(Fl::event_x(), Fl::event_y(), self->ShownPosition()) != self->pressed_) {
    return;
  }
  self->CommandFor(self->pressed_);
  // Timed from when the last timeout was due, which keeps the pace even when a tick runs late.
  Fl::repeat_timeout(RepeatInterval, Repeat, Data);
}

void ScrollBarWidget::ShowMenu() {
  // Read before the menu opens, because the menu handles events of its own and changes the current
  // event position.
  const int at = Geometry().Along(Fl::event_x(), Fl::event_y());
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
  // Runs parallel to the menu items, so both lists must keep the same order: item 3, a page up or
  // left, gives scPageUp.
  const TScrollCode codes[] = {
      TScrollCode::scPosition, TScrollCode::scTop,    TScrollCode::scBottom,  TScrollCode::scPageUp,
      TScrollCode::scPageDown, TScrollCode::scLineUp, TScrollCode::scLineDown};
  const auto index = chosen - items;
  // Only the first item carries a position; the others pass 0.
  Command(codes[index], index == 0 ? Geometry().PositionAt(at) : 0);
}

void ScrollBarWidget::DrawArrow(const Box& B, bool First, bool Pressed) const {
  fl_draw_box(Pressed ? FL_THIN_DOWN_BOX : FL_UP_BOX, B.x, B.y, B.w, B.h, ToFlColor(clBtnFace));
  // A pressed arrow shifts by one pixel down and right, along with its sunken box.
  const int cx = B.x + B.w / 2 + (Pressed ? 1 : 0);
  const int cy = B.y + B.h / 2 + (Pressed ? 1 : 0);
  // In a 16 by 16 box at the origin, s is 4 and the centre is (8, 8). The unpressed up arrow then
  // has its base at y = 10, from x = 4 to 12, and its tip at (8, 6).
  const int s = std::max(1, std::min(B.w, B.h) / 4);
  // Grey arrows show that there is nothing to scroll.
  fl_color(Geometry().MaxPosition() > 0 ? FL_BLACK : ToFlColor(clBtnShadow));
  if (vertical_) {
    const int d = First ? -1 : 1;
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
  // The thumb is left out when it has no room or the model leaves nowhere to scroll.
  if (thumb.w > 0 && thumb.h > 0 && Geometry().MaxPosition() > 0) {
    fl_draw_box(FL_UP_BOX, thumb.x, thumb.y, thumb.w, thumb.h, ToFlColor(clBtnFace));
  }
}

}  // namespace vcl::fltk
