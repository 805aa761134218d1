#pragma once

namespace vcl {

// Where the parts of a classic scroll bar lie: an arrow at each end, the track between them and
// a thumb whose length is the page's share of the range (never under a minimum, and none at all
// when the track is too short for it). All points and boxes are in the coordinates of the bar's
// own box, that is, the window's. For a backend whose toolkit has no such bar and draws its own:
// a plain value that the bar makes from its current state whenever it needs it, so that all of
// this is checked without a display.
class ScrollBarGeometry {
 public:
  enum class Part { Nowhere, FirstArrow, SecondArrow, TrackBefore, TrackAfter, Thumb };

  struct Box {
    int x, y, w, h;
  };

  // Range and Page as in the bar's model: positions run over 0 .. Range - Page.
  ScrollBarGeometry(bool Vertical, Box Bar, int Range, int Page);

  int MaxPosition() const;

  Box FirstArrow() const;
  Box SecondArrow() const;
  // The thumb drawn for Position; w or h is 0 when there is no room for a thumb.
  Box Thumb(int Position) const;

  // The part under a point while the thumb shows Position.
  Part HitTest(int X, int Y, int Position) const;
  // Whether a dragged thumb's pointer is still close enough to the bar to count.
  bool NearBar(int X, int Y) const;

  // A point's distance from the bar's start, along the bar.
  int Along(int X, int Y) const;
  // Where along the thumb showing Position a press at the point took hold of it.
  int Grip(int X, int Y, int Position) const;
  // The position whose thumb centre lies at AlongBar.
  int PositionAt(int AlongBar) const;
  // The position a thumb held at Grip shows with the pointer at the point; Start, where the
  // drag began, once the pointer has strayed from the bar.
  int DragPosition(int X, int Y, int Grip, int Start) const;

 private:
  // Offsets from the bar's start along its length.
  struct Axis {
    int arrow, trackStart, trackLength, thumbStart, thumbLength;
  };
  Axis Layout(int Position) const;
  // The position for a thumb start at Offset pixels into the track, rounded and clamped.
  int PositionForThumbAt(const Axis& A, int Offset) const;

  bool vertical_;
  Box bar_;
  int range_;
  int page_;
};

}  // namespace vcl
