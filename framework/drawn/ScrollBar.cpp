/*
 * Draws a scroll bar and turns presses on it into commands for a handler. A press is hit-tested
 * against a geometry built afresh from the box and the model: an arrow or the track sends its
 * command at once and starts a timer that repeats it, while the thumb starts a drag. pressed_,
 * dragging_ and the timer id hold the state of the press, and both Release and Cancel clear all
 * three.
 */
#include "framework/drawn/ScrollBar.h"

#include <array>
#include <string>
#include <vector>

#include "framework/backend/GraphicsDriver.h"
#include "framework/drawn/ClassicLook.h"
#include "framework/drawn/FormView.h"
#include "framework/drawn/Node.h"
#include "framework/drawn/PopupMenu.h"

namespace vcl::drawn {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds FirstRepeatDelay = 400ms;  // before holding repeats
// A held arrow steps at about 0, 400, 450 and 500 ms and so on; each wait starts after the
// previous command returns, so a slow handler stretches the spacing.
constexpr std::chrono::milliseconds RepeatInterval = 50ms;

backend::Rect ToRect(const ScrollBarGeometry::Box& B) {
  return {B.x, B.y, B.w, B.h};
}

}  // namespace

ScrollBar::ScrollBar(Node& Owner, bool Vertical, CommandHandler Handler)
    : owner_(Owner), vertical_(Vertical), handler_(std::move(Handler)) {}

// The timer's callback captures this, so a pending timer must not outlive the bar.
ScrollBar::~ScrollBar() {
  StopRepeat();
}

void ScrollBar::SetModel(const backend::ScrollBarState& State) {
  if (State.Shown == state_.Shown && State.Range == state_.Range && State.Page == state_.Page &&
      State.Position == state_.Position) {
    return;
  }
  // Hiding the bar ends its press first: with dragging_ clear, the lines below take the new
  // position.
  if (!State.Shown) Cancel();
  state_ = State;
  // A drag under way keeps its own position, so a model change does not pull the thumb from the
  // pointer.
  if (!dragging_) dragPosition_ = state_.Position;
  Repaint();
}

void ScrollBar::SetBox(const backend::Rect& Box) {
  if (Box == box_) return;
  box_ = Box;
  Repaint();
}

ScrollBarGeometry ScrollBar::Geometry() const {
  return ScrollBarGeometry(vertical_, {box_.x, box_.y, box_.w, box_.h}, state_.Range,
                           state_.Page);
}

void ScrollBar::Paint(backend::GraphicsDriver& G) const {
  if (!state_.Shown || box_.Empty()) return;
  const ScrollBarGeometry geometry = Geometry();
  const int px = owner_.Form() != nullptr ? LinePixels(owner_.Form()->DeviceScale()) : 1;
  G.FillRect(box_, TrackColour);
  const backend::Rgb face = ToRgb(clBtnFace);
  // With nothing to scroll the arrows take the shadow colour, and the thumb is left out below.
  const backend::Rgb arrow = geometry.MaxPosition() > 0 ? 0x000000 : ToRgb(clBtnShadow);
  const auto drawArrow = [&](const backend::Rect& B, ArrowDirection Direction, bool Pressed) {
    if (Pressed) {
      DrawThinPushedBox(G, B, face, px);
    } else {
      DrawRaisedBox(G, B, face, px);
    }
    DrawArrow(G, B, Direction, Pressed, arrow, px);
  };
  drawArrow(ToRect(geometry.FirstArrow()), vertical_ ? ArrowDirection::Up : ArrowDirection::Left,
            pressed_ == Part::FirstArrow);
  drawArrow(ToRect(geometry.SecondArrow()),
            vertical_ ? ArrowDirection::Down : ArrowDirection::Right,
            pressed_ == Part::SecondArrow);
  const backend::Rect thumb = ToRect(geometry.Thumb(ShownPosition()));
  if (!thumb.Empty() && geometry.MaxPosition() > 0) DrawRaisedBox(G, thumb, face, px);
}

void ScrollBar::Command(TScrollCode Code, int Pos) {
  if (handler_) handler_(Code, Pos);
}

void ScrollBar::CommandFor(Part Pressed) {
  switch (Pressed) {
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

void ScrollBar::Press(backend::Point At, backend::MouseButton Button) {
  pointer_ = At;
  if (Button == backend::MouseButton::Right) {
    ShowMenu(At);
    return;
  }
  if (Button != backend::MouseButton::Left) return;
  const ScrollBarGeometry geometry = Geometry();
  pressed_ = geometry.HitTest(At.x, At.y, ShownPosition());
  if (pressed_ == Part::Thumb) {
    grip_ = geometry.Grip(At.x, At.y, ShownPosition());
    // From here on ShownPosition reads dragPosition_, which must therefore start at the model's
    // position or the thumb would jump at the next paint.
    dragging_ = true;
    dragPosition_ = state_.Position;
  } else if (pressed_ != Part::Nowhere) {
    Repaint();
    CommandFor(pressed_);
    StartRepeat(FirstRepeatDelay);
    return;
  }
  Repaint();
}

void ScrollBar::Move(backend::Point At) {
  pointer_ = At;
  if (!dragging_) return;
  const int shown = Geometry().DragPosition(At.x, At.y, grip_, state_.Position);
  if (shown == dragPosition_) return;
  dragPosition_ = shown;
  Repaint();
}

void ScrollBar::Release(backend::Point At, backend::MouseButton) {
  pointer_ = At;
  StopRepeat();
  const bool dragged = dragging_;
  // Cleared before the command goes out, so that a SetModel made by the handler is not held off by
  // the drag.
  dragging_ = false;
  pressed_ = Part::Nowhere;
  Repaint();
  if (!dragged) return;
  if (Geometry().NearBar(At.x, At.y)) {
    Command(TScrollCode::scPosition, dragPosition_);
  } else {
    dragPosition_ = state_.Position;
  }
}

void ScrollBar::Cancel() {
  StopRepeat();
  if (pressed_ == Part::Nowhere && !dragging_) return;
  pressed_ = Part::Nowhere;
  dragging_ = false;
  dragPosition_ = state_.Position;
  Repaint();
}

void ScrollBar::StartRepeat(std::chrono::milliseconds Delay) {
  StopRepeat();
  repeat_ = backend::Current().StartTimer(Delay, [this] {
    // The timer has fired, so its id is forgotten first; otherwise StartRepeat, reached through
    // Repeat, would stop a spent id.
    repeat_ = 0;
    Repeat();
  });
}

void ScrollBar::StopRepeat() {
  if (repeat_ == 0) return;
  backend::Current().StopTimer(repeat_);
  repeat_ = 0;
}

void ScrollBar::Repeat() {
  // Keeps going only while the pointer stays on the pressed part: a page step stops once the
  // thumb has reached the pointer.
  if (pressed_ == Part::Nowhere || pressed_ == Part::Thumb) return;
  // No release reaches a bar that is gone: the press ends here.
  if (!state_.Shown || !owner_.Showing()) {
    Cancel();
    return;
  }
  // No new timer starts here, nor in Move, so a pointer that leaves and comes back does not resume
  // the repeating; pressed_ stays set until the release.
  if (Geometry().HitTest(pointer_.x, pointer_.y, ShownPosition()) != pressed_) return;
  CommandFor(pressed_);
  StartRepeat(RepeatInterval);
}

void ScrollBar::ShowMenu(backend::Point At) {
  // Run waits for events until the menu closes, and the model may change meanwhile: the distance
  // along the bar is taken now, but turned into a position with the geometry of that later moment.
  const int along = Geometry().Along(At.x, At.y);
  const std::vector<PopupMenu::Item> items = {
      {"Scroll Here", true},
      {vertical_ ? "Top" : "Left Edge", false},
      {vertical_ ? "Bottom" : "Right Edge", true},
      {vertical_ ? "Page Up" : "Page Left", false},
      {vertical_ ? "Page Down" : "Page Right", true},
      {vertical_ ? "Scroll Up" : "Scroll Left", false},
      {vertical_ ? "Scroll Down" : "Scroll Right", false}};
  const int chosen = PopupMenu::Run(owner_, At, items);
  if (chosen < 0) return;
  // Same order as items, since the menu answers with an index: 3, Page Up, gives scPageUp. Only
  // index 0 carries a position.
  constexpr std::array codes = {TScrollCode::scPosition, TScrollCode::scTop,
                                TScrollCode::scBottom,   TScrollCode::scPageUp,
                                TScrollCode::scPageDown, TScrollCode::scLineUp,
                                TScrollCode::scLineDown};
  Command(codes[static_cast<std::size_t>(chosen)], chosen == 0 ? Geometry().PositionAt(along) : 0);
}

void ScrollBar::Repaint() const {
  if (FormView* form = owner_.Form(); form != nullptr && !box_.Empty()) form->Repaint(box_);
}

}  // namespace vcl::drawn
