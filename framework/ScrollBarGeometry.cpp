/*
 * Converts between scroll positions and pixels for a bar of either direction. Layout works along
 * one axis, and the boxes, hit tests and drags build on its result. Its offsets count from the
 * bar's own start, arrow included, as Along's do. A drag takes its grip once with Grip, then
 * passes it to DragPosition for each pointer place.
 */
#include "framework/ScrollBarGeometry.h"

#include <algorithm>

namespace vcl {
namespace {

constexpr int MinThumbLength = 8;  // pixels
// How far a dragged thumb's pointer may stray from the bar, in bar thicknesses.
constexpr int DragMarginAcross = 8;
constexpr int DragMarginAlong = 2;

// The right and bottom edges lie outside, so adjoining boxes never both claim a pixel.
bool Inside(const ScrollBarGeometry::Box& B, int X, int Y) {
  return X >= B.x && X < B.x + B.w && Y >= B.y && Y < B.y + B.h;
}

}  // namespace

ScrollBarGeometry::ScrollBarGeometry(bool Vertical, Box Bar, int Range, int Page)
    : vertical_(Vertical), bar_(Bar), range_(Range), page_(Page) {}

int ScrollBarGeometry::MaxPosition() const {
  return std::max(0, range_ - page_);
}

ScrollBarGeometry::Axis ScrollBarGeometry::Layout(int Position) const {
  const int length = vertical_ ? bar_.h : bar_.w;
  const int thickness = vertical_ ? bar_.w : bar_.h;
  Axis a{};
  // On a bar shorter than two full arrows, each arrow gets half the length.
  a.arrow = std::min(thickness, length / 2);
  a.trackStart = a.arrow;
  a.trackLength = std::max(0, length - 2 * a.arrow);
  if (range_ > 0 && page_ < range_) {
    // For a vertical bar 16 wide and 200 high, range 1000 and page 200, the arrows take 16 each,
    // the track 168 and the thumb 168 * 200 / 1000 = 33. At position 400 the thumb starts at 16 +
    // 135 * 400 / 800 = 83. The products are 64-bit so that large ranges do not overflow.
    const long long scaled = static_cast<long long>(a.trackLength) * page_ / range_;
    a.thumbLength = std::max(MinThumbLength, static_cast<int>(scaled));
  }
  if (a.thumbLength > a.trackLength) a.thumbLength = 0;  // no room: the track shows no thumb
  const int maxPos = MaxPosition();
  const int travel = a.trackLength - a.thumbLength;
  a.thumbStart = a.trackStart;
  if (a.thumbLength > 0 && maxPos > 0) {
    a.thumbStart += static_cast<int>(static_cast<long long>(travel) * Position / maxPos);
  }
  return a;
}

ScrollBarGeometry::Box ScrollBarGeometry::FirstArrow() const {
  const Axis a = Layout(0);
  return vertical_ ? Box{bar_.x, bar_.y, bar_.w, a.arrow} : Box{bar_.x, bar_.y, a.arrow, bar_.h};
}

ScrollBarGeometry::Box ScrollBarGeometry::SecondArrow() const {
  const Axis a = Layout(0);
  return vertical_ ? Box{bar_.x, bar_.y + bar_.h - a.arrow, bar_.w, a.arrow}
                   : Box{bar_.x + bar_.w - a.arrow, bar_.y, a.arrow, bar_.h};
}

ScrollBarGeometry::Box ScrollBarGeometry::Thumb(int Position) const {
  const Axis a = Layout(Position);
  return vertical_ ? Box{bar_.x, bar_.y + a.thumbStart, bar_.w, a.thumbLength}
                   : Box{bar_.x + a.thumbStart, bar_.y, a.thumbLength, bar_.h};
}

ScrollBarGeometry::Part ScrollBarGeometry::HitTest(int X, int Y, int Position) const {
  if (!Inside(bar_, X, Y)) return Part::Nowhere;
  if (Inside(FirstArrow(), X, Y)) return Part::FirstArrow;
  if (Inside(SecondArrow(), X, Y)) return Part::SecondArrow;
  const Axis a = Layout(Position);
  // Without a thumb the track has no before or after, so only the arrows respond.
  if (a.thumbLength == 0) return Part::Nowhere;
  if (Inside(Thumb(Position), X, Y)) return Part::Thumb;
  return Along(X, Y) < a.thumbStart ? Part::TrackBefore : Part::TrackAfter;
}

bool ScrollBarGeometry::NearBar(int X, int Y) const {
  const int thickness = vertical_ ? bar_.w : bar_.h;
  const int across = DragMarginAcross * thickness;
  const int along = DragMarginAlong * thickness;
  const int mx = vertical_ ? across : along;
  const int my = vertical_ ? along : across;
  // Widens the bar on both sides: one 16 thick accepts the pointer up to 128 pixels away across it
  // and 32 beyond its ends.
  return Inside(Box{bar_.x - mx, bar_.y - my, bar_.w + 2 * mx, bar_.h + 2 * my}, X, Y);
}

int ScrollBarGeometry::Along(int X, int Y) const {
  return vertical_ ? Y - bar_.y : X - bar_.x;
}

int ScrollBarGeometry::Grip(int X, int Y, int Position) const {
  return Along(X, Y) - Layout(Position).thumbStart;
}

int ScrollBarGeometry::PositionForThumbAt(const Axis& A, int Offset) const {
  const int travel = A.trackLength - A.thumbLength;
  if (travel <= 0) return 0;
  // Inverts Layout, rounding to the nearest position. Offset counts from the track's start: with
  // travel 135 and maximum 800, offset 67 gives 397, since one pixel spans several positions. The
  // clamp catches offsets beyond either end of the travel.
  const long long pos = (static_cast<long long>(Offset) * MaxPosition() + travel / 2) / travel;
  return static_cast<int>(std::clamp<long long>(pos, 0, MaxPosition()));
}

int ScrollBarGeometry::PositionAt(int AlongBar) const {
  const Axis a = Layout(0);
  if (a.thumbLength == 0) return 0;
  // Subtracting half the thumb centres it on the given point.
  return PositionForThumbAt(a, AlongBar - a.trackStart - a.thumbLength / 2);
}

int ScrollBarGeometry::DragPosition(int X, int Y, int Grip, int Start) const {
  // A pointer too far from the bar puts the thumb back at Start, and coming near again resumes the
  // drag.
  if (!NearBar(X, Y)) return Start;
  const Axis a = Layout(0);
  // Taking off the grip keeps the same point of the thumb under the pointer, so it does not jump
  // when the drag begins.
  return PositionForThumbAt(a, Along(X, Y) - Grip - a.trackStart);
}

}  // namespace vcl
