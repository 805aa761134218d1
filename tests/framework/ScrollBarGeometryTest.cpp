#include <gtest/gtest.h>

#include <ostream>

#include "framework/ScrollBarGeometry.h"

namespace vcl {

// Printed by GoogleTest in failures.
void PrintTo(const ScrollBarGeometry::Box& B, std::ostream* Out) {
  *Out << "{" << B.x << ", " << B.y << ", " << B.w << ", " << B.h << "}";
}

bool operator==(const ScrollBarGeometry::Box& A, const ScrollBarGeometry::Box& B) {
  return A.x == B.x && A.y == B.y && A.w == B.w && A.h == B.h;
}

namespace {

using Box = ScrollBarGeometry::Box;
using Part = ScrollBarGeometry::Part;

// The bars of the tables below, placed away from the window's corner so that a slip between
// window and bar coordinates shows. The vertical one: arrows of 16, a track of 168 from 66,
// a thumb of 168 * 100 / 400 = 42 that travels 126 pixels over positions 0 .. 300.
const ScrollBarGeometry Vertical(true, Box{100, 50, 16, 200}, 400, 100);
// The horizontal one: arrows of 16, a track of 118 from 46, a thumb of 59 over 0 .. 150.
const ScrollBarGeometry Horizontal(false, Box{30, 200, 150, 16}, 300, 150);

struct LayoutCase {
  const char* name;
  bool vertical;
  Box bar;
  int range, page, position;
  Box firstArrow, secondArrow, thumb;
};

class ScrollBarLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ScrollBarLayout, PlacesTheArrowsAndTheThumb) {
  const LayoutCase& c = GetParam();
  const ScrollBarGeometry geometry(c.vertical, c.bar, c.range, c.page);
  EXPECT_EQ(geometry.FirstArrow(), c.firstArrow);
  EXPECT_EQ(geometry.SecondArrow(), c.secondArrow);
  EXPECT_EQ(geometry.Thumb(c.position), c.thumb);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ScrollBarLayout,
    testing::Values(
        LayoutCase{"VerticalAtTheTop",
                   true,
                   {100, 50, 16, 200},
                   400,
                   100,
                   0,
                   {100, 50, 16, 16},
                   {100, 234, 16, 16},
                   {100, 66, 16, 42}},
        LayoutCase{"VerticalHalfway",
                   true,
                   {100, 50, 16, 200},
                   400,
                   100,
                   150,
                   {100, 50, 16, 16},
                   {100, 234, 16, 16},
                   {100, 129, 16, 42}},
        LayoutCase{"VerticalAtTheBottom",
                   true,
                   {100, 50, 16, 200},
                   400,
                   100,
                   300,
                   {100, 50, 16, 16},
                   {100, 234, 16, 16},
                   {100, 192, 16, 42}},
        // 59 * 75 / 150 is 29.5 pixels of travel: the thumb rounds down.
        LayoutCase{"HorizontalHalfway",
                   false,
                   {30, 200, 150, 16},
                   300,
                   150,
                   75,
                   {30, 200, 16, 16},
                   {164, 200, 16, 16},
                   {75, 200, 59, 16}},
        // 168 * 100 / 10000 is one pixel: the thumb keeps its minimum of 8.
        LayoutCase{"MinimumThumb",
                   true,
                   {100, 50, 16, 200},
                   10000,
                   100,
                   9900,
                   {100, 50, 16, 16},
                   {100, 234, 16, 16},
                   {100, 226, 16, 8}},
        // A track of exactly the minimum still holds a thumb, which cannot move.
        LayoutCase{"ThumbFillsTheTrack",
                   true,
                   {100, 50, 16, 40},
                   100,
                   50,
                   50,
                   {100, 50, 16, 16},
                   {100, 74, 16, 16},
                   {100, 66, 16, 8}},
        LayoutCase{"NoRoomForAThumb",
                   true,
                   {100, 50, 16, 39},
                   100,
                   50,
                   0,
                   {100, 50, 16, 16},
                   {100, 73, 16, 16},
                   {100, 66, 16, 0}},
        // Shorter than two thicknesses: the arrows share the length and no track is left.
        LayoutCase{"ArrowsShareAShortBar",
                   false,
                   {30, 200, 20, 16},
                   100,
                   50,
                   0,
                   {30, 200, 10, 16},
                   {40, 200, 10, 16},
                   {40, 200, 0, 16}},
        LayoutCase{"PageCoversTheRange",
                   true,
                   {100, 50, 16, 200},
                   100,
                   100,
                   0,
                   {100, 50, 16, 16},
                   {100, 234, 16, 16},
                   {100, 66, 16, 0}},
        LayoutCase{"EmptyRange",
                   false,
                   {30, 200, 150, 16},
                   0,
                   0,
                   0,
                   {30, 200, 16, 16},
                   {164, 200, 16, 16},
                   {46, 200, 0, 16}}),
    [](const testing::TestParamInfo<LayoutCase>& Info) { return Info.param.name; });

struct HitCase {
  int x, y;
  Part part;
};

class ScrollBarHitTest : public testing::TestWithParam<HitCase> {};

// The vertical bar with its thumb halfway, over rows 129 .. 170; each edge is tried on both sides.
TEST_P(ScrollBarHitTest, FindsThePartUnderThePoint) {
  const HitCase& c = GetParam();
  EXPECT_EQ(Vertical.HitTest(c.x, c.y, 150), c.part) << "at " << c.x << ", " << c.y;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ScrollBarHitTest,
    testing::Values(HitCase{108, 49, Part::Nowhere}, HitCase{108, 50, Part::FirstArrow},
                    HitCase{108, 65, Part::FirstArrow}, HitCase{108, 66, Part::TrackBefore},
                    HitCase{108, 128, Part::TrackBefore}, HitCase{108, 129, Part::Thumb},
                    HitCase{108, 170, Part::Thumb}, HitCase{108, 171, Part::TrackAfter},
                    HitCase{108, 233, Part::TrackAfter}, HitCase{108, 234, Part::SecondArrow},
                    HitCase{108, 249, Part::SecondArrow}, HitCase{108, 250, Part::Nowhere},
                    HitCase{99, 140, Part::Nowhere}, HitCase{100, 140, Part::Thumb},
                    HitCase{115, 140, Part::Thumb}, HitCase{116, 140, Part::Nowhere}));

TEST(ScrollBarGeometry, HitTestsTheThumbWhereItIsShownAndTheTrackOfABarWithoutOne) {
  EXPECT_EQ(Vertical.HitTest(108, 70, 0), Part::Thumb);
  EXPECT_EQ(Vertical.HitTest(108, 70, 300), Part::TrackBefore);
  EXPECT_EQ(Vertical.HitTest(108, 200, 0), Part::TrackAfter);
  EXPECT_EQ(Horizontal.HitTest(100, 208, 75), Part::Thumb);
  EXPECT_EQ(Horizontal.HitTest(60, 208, 75), Part::TrackBefore);
  EXPECT_EQ(Horizontal.HitTest(140, 208, 75), Part::TrackAfter);

  const ScrollBarGeometry noThumb(true, Box{100, 50, 16, 200}, 100, 100);
  EXPECT_EQ(noThumb.HitTest(108, 140, 0), Part::Nowhere) << "the track does nothing";
  EXPECT_EQ(noThumb.HitTest(108, 60, 0), Part::FirstArrow) << "the arrows still work";
}

struct NearCase {
  const ScrollBarGeometry* bar;
  int x, y;
  bool near;
};

class DragMargin : public testing::TestWithParam<NearCase> {};

// A dragged thumb counts while its pointer stays within 8 bar thicknesses across the bar and 2
// along it; each edge of that margin is tried on both sides.
TEST_P(DragMargin, ReachesEightThicknessesAcrossAndTwoAlong) {
  const NearCase& c = GetParam();
  EXPECT_EQ(c.bar->NearBar(c.x, c.y), c.near) << "at " << c.x << ", " << c.y;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, DragMargin,
    testing::Values(  // the vertical bar covers x 100 .. 115, y 50 .. 249
        NearCase{&Vertical, -28, 100, true}, NearCase{&Vertical, -29, 100, false},
        NearCase{&Vertical, 243, 100, true}, NearCase{&Vertical, 244, 100, false},
        NearCase{&Vertical, 108, 18, true}, NearCase{&Vertical, 108, 17, false},
        NearCase{&Vertical, 108, 281, true}, NearCase{&Vertical, 108, 282, false},
        // the horizontal bar covers x 30 .. 179, y 200 .. 215
        NearCase{&Horizontal, -2, 208, true}, NearCase{&Horizontal, -3, 208, false},
        NearCase{&Horizontal, 211, 208, true}, NearCase{&Horizontal, 212, 208, false},
        NearCase{&Horizontal, 100, 72, true}, NearCase{&Horizontal, 100, 71, false},
        NearCase{&Horizontal, 100, 343, true}, NearCase{&Horizontal, 100, 344, false}));

struct AlongCase {
  int along, position;
};

class PointAlongTheBar : public testing::TestWithParam<AlongCase> {};

// The thumb's centre starts 16 + 21 = 37 pixels into the vertical bar; a pixel is 300 / 126 of a
// position, rounded to the nearest.
TEST_P(PointAlongTheBar, GivesThePositionThatCentresTheThumbThere) {
  EXPECT_EQ(Vertical.PositionAt(GetParam().along), GetParam().position)
      << "at " << GetParam().along;
}

INSTANTIATE_TEST_SUITE_P(Positions, PointAlongTheBar,
                         testing::Values(AlongCase{0, 0}, AlongCase{37, 0}, AlongCase{38, 2},
                                         AlongCase{39, 5}, AlongCase{100, 150}, AlongCase{163, 300},
                                         AlongCase{199, 300}));

TEST(ScrollBarGeometry, MeasuresAlongTheBarFromItsStart) {
  EXPECT_EQ(Vertical.Along(0, 80), 30);
  EXPECT_EQ(Horizontal.Along(80, 0), 50);
  // Half a thumb (29) past the track's start (16), then 30 of the 59 pixels of travel.
  EXPECT_EQ(Horizontal.PositionAt(16 + 29 + 30), 76);
  EXPECT_EQ(Horizontal.PositionAt(16 + 29 + 59), 150);
  const ScrollBarGeometry noThumb(true, Box{100, 50, 16, 39}, 100, 50);
  EXPECT_EQ(noThumb.PositionAt(20), 0) << "a bar without a thumb has only the start";
}

TEST(ScrollBarGeometry, ADraggedThumbKeepsItsGripAndFallsBackOutsideTheMargin) {
  // Taken hold of 4 pixels below the top of the thumb at position 0 (row 66).
  const int grip = Vertical.Grip(108, 70, 0);
  EXPECT_EQ(grip, 4);
  EXPECT_EQ(Vertical.Grip(108, 70 + 63, 150), 4) << "the thumb moves with its position";
  EXPECT_EQ(Vertical.DragPosition(108, 70, grip, 0), 0) << "not moved";
  EXPECT_EQ(Vertical.DragPosition(108, 70 + 1, grip, 0), 2);
  EXPECT_EQ(Vertical.DragPosition(108, 70 + 63, grip, 0), 150);
  EXPECT_EQ(Vertical.DragPosition(108, 70 + 126, grip, 0), 300);
  EXPECT_EQ(Vertical.DragPosition(108, 260, grip, 0), 300) << "clamped past the end";
  EXPECT_EQ(Vertical.DragPosition(108, 20, grip, 150), 0) << "clamped before the start";
  EXPECT_EQ(Vertical.DragPosition(-40, 70 + 63, grip, 40), 40) << "back to where it started";
  EXPECT_EQ(Vertical.DragPosition(108, 300, grip, 40), 40);

  // Along a horizontal bar the pointer's x counts: 30 of the 59 pixels of travel.
  EXPECT_EQ(Horizontal.DragPosition(46 + 30, 208, 0, 0), 76);
  EXPECT_EQ(Horizontal.DragPosition(46 + 30, 100, 0, 0), 76) << "well above, still near";
}

}  // namespace
}  // namespace vcl
