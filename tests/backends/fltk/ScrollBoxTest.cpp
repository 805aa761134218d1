/*
 * Works the scroll box's bars through clicks, drags, the wheel, keys and direct scroll messages,
 * and checks that the stored position, the picture's offset and the bar widgets agree. Click
 * points come from the bar widget's own geometry, and the input passes through the window as a
 * user's would. Scrolling by a position p puts the picture at -p. With the usual 256 x 256 picture
 * both bars show and 165 x 125 pixels stay visible, so positions end at 91 across and 131 down.
 * Input is handled at once, so only the held arrow needs time to pass.
 */
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <chrono>

#include <FL/Fl_Group.H>
#include "ShownTestForm.h"
#include "backends/fltk/ScrollBarWidget.h"

#include <stdexcept>

#include "framework/backend/ControlView.h"
#include "backends/fltk/NativeView.h"
#include "backends/fltk/ScrollBarWidget.h"

namespace {

using vcl::TScrollCode;
using vcl::fltk::ScrollBarWidget;

class ScrollBoxTest : public ShownTestForm {
 protected:
  vcl::TScrollBox& Box() const { return *form_->ScrollBox1; }
  vcl::TControlScrollBar& Vert() const { return Box().VertScrollBar(); }
  vcl::TControlScrollBar& Horz() const { return Box().HorzScrollBar(); }
  ScrollBarWidget& VertBar() const { return Bar(true); }
  ScrollBarWidget& HorzBar() const { return Bar(false); }
  // The box's own bars are widgets of its group.
  ScrollBarWidget& Bar(bool Vertical) const {
    // The box's widget has to be a group, since as_group() returns null for other widgets.
    Fl_Group& group = *Box().View().Native().Widget().as_group();
    for (int i = 0; i < group.children(); ++i) {
      auto* bar = dynamic_cast<ScrollBarWidget*>(group.child(i));
      // The group can hold other children, so a bar is recognised by its type and direction. A
      // hidden bar is still a child and is found too.
      if (bar != nullptr && bar->Vertical() == Vertical) return *bar;
    }
    throw std::logic_error("the scroll box has no such bar");
  }
  void ClickAt(const ScrollBarWidget::Box& B) {
    // The parts are in window coordinates, as FLTK's widget positions are, so they need no
    // conversion.
    fwtest::Click(Window(), B.x + B.w / 2, B.y + B.h / 2);
  }
  // Runs FLTK's timers (the auto-repeat) for a while.
  static void RunFor(std::chrono::milliseconds Time) {
    // Each wait lasts about 10 ms at most, so the end time is checked often even when no event
    // arrives.
    const auto end = std::chrono::steady_clock::now() + Time;
    while (std::chrono::steady_clock::now() < end) Fl::wait(0.01);
  }
  // A point in the vertical track just above the down arrow.
  void ClickTrackEnd() {
    const auto arrow = VertBar().SecondArrow();
    // Two pixels keep the point below the thumb even at position 125 of 131, where little track is
    // left; a point on the thumb would start a drag instead of a page step.
    fwtest::Click(Window(), arrow.x + arrow.w / 2, arrow.y - 2);
  }
};

// One case: the size given to the image, then the bars and the client area expected for it.
struct Contents {
  int width, height;
  bool horz, vert;
  int clientWidth, clientHeight;
};

class ScrollBarsFollowTheContents : public ScrollBoxTest,
                                    public testing::WithParamInterface<Contents> {};

// Each bar takes room from the other direction, so one can force the other. For 170 x 300 the
// height exceeds 141, the vertical bar leaves 181 - 16 = 165, and 170 no longer fits, so the
// horizontal bar appears and leaves 125. For 150 x 300 the width still fits into 165 and one bar
// is enough. Contents of exactly 181 x 141 need none.
TEST_P(ScrollBarsFollowTheContents, ShowingABarOnlyWhenNeeded) {
  const Contents& c = GetParam();
  form_->Image1->SetBounds(0, 0, c.width, c.height);
  EXPECT_EQ(Horz().IsScrollBarVisible(), c.horz);
  EXPECT_EQ(Vert().IsScrollBarVisible(), c.vert);
  EXPECT_EQ(Box().ClientWidth(), c.clientWidth);
  EXPECT_EQ(Box().ClientHeight(), c.clientHeight);
  // The range is the size of the contents, whether or not the bar shows.
  EXPECT_EQ(Horz().Range(), c.width);
  EXPECT_EQ(Vert().Range(), c.height);
  EXPECT_EQ(HorzBar().visible() != 0, c.horz);
  EXPECT_EQ(VertBar().visible() != 0, c.vert);
}

// The client area is 181 x 141 inside the 2-pixel edge; a bar takes 16 pixels.
INSTANTIATE_TEST_SUITE_P(
    ScrollBox, ScrollBarsFollowTheContents,
    testing::Values(Contents{105, 105, false, false, 181, 141},
                    Contents{181, 141, false, false, 181, 141},
                    Contents{256, 256, true, true, 165, 125},
                    Contents{150, 300, false, true, 165, 141},
                    Contents{170, 300, true, true, 165, 125},  // the vertical bar forces it
                    Contents{300, 120, true, false, 181, 125},
                    Contents{300, 130, true, true, 165, 125}));  // the horizontal bar forces it

TEST_F(ScrollBoxTest, ArrowsStepEightPixelsTheTrackOnePageAndTheMenuGoesToTheEnds) {
  AssignPicture(256, 256);
  ASSERT_EQ(Vert().MaxPosition(), 256 - 125);
  ASSERT_EQ(Horz().MaxPosition(), 256 - 165);

  ClickAt(VertBar().SecondArrow());
  EXPECT_EQ(Vert().Position(), 8);
  EXPECT_EQ(form_->Image1->Top(), -8) << "the contents move with the position";
  ClickAt(VertBar().FirstArrow());
  EXPECT_EQ(Vert().Position(), 0);
  ClickAt(VertBar().FirstArrow());
  EXPECT_EQ(Vert().Position(), 0) << "clamped at the top";

  ClickTrackEnd();
  EXPECT_EQ(Vert().Position(), 125) << "one visible extent";
  ClickTrackEnd();
  // A full page would lead to 125 + 125 = 250, so the position stops at 256 - 125 = 131.
  EXPECT_EQ(Vert().Position(), 131) << "clamped at the bottom";
  const auto top = VertBar().FirstArrow();
  fwtest::Click(Window(), top.x + top.w / 2, top.y + top.h + 2);
  // One page back from the end: 131 - 125 = 6.
  EXPECT_EQ(Vert().Position(), 6);

  ClickAt(HorzBar().SecondArrow());
  EXPECT_EQ(Horz().Position(), 8);
  EXPECT_EQ(form_->Image1->Left(), -8);

  // The bar's own menu: Top / Bottom (Left Edge / Right Edge).
  Vert().ScrollMessage(TScrollCode::scBottom);
  EXPECT_EQ(Vert().Position(), 131);
  EXPECT_EQ(form_->Image1->Top(), -131);
  Vert().ScrollMessage(TScrollCode::scTop);
  EXPECT_EQ(Vert().Position(), 0);
  Horz().ScrollMessage(TScrollCode::scBottom);
  EXPECT_EQ(Horz().Position(), 91);
}

TEST_F(ScrollBoxTest, DraggingTheThumbMovesTheContentsOnlyOnRelease) {
  AssignPicture(256, 256);
  // A copy from before the drag, which the later thumb positions are measured against.
  const auto thumb = VertBar().Thumb();
  const int x = thumb.x + thumb.w / 2;
  const int y = thumb.y + thumb.h / 2;
  fwtest::Press(Window(), x, y);
  fwtest::Drag(Window(), x, y + 10);
  fwtest::Drag(Window(), x, y + 20);
  EXPECT_EQ(VertBar().Thumb().y, thumb.y + 20) << "the thumb follows the pointer";
  EXPECT_EQ(Vert().Position(), 0);
  EXPECT_EQ(form_->Image1->Top(), 0) << "the picture waits for the release";

  fwtest::Release(Window(), x, y + 20);
  // How thumb pixels convert to a position is left open here; only a real move that stops short of
  // the end is required.
  EXPECT_GT(Vert().Position(), 0);
  EXPECT_LT(Vert().Position(), Vert().MaxPosition());
  EXPECT_EQ(form_->Image1->Top(), -Vert().Position());
  // The position is a whole number, so a thumb placed from it may be a pixel off the drop point.
  EXPECT_NEAR(VertBar().Thumb().y, thumb.y + 20, 1) << "the thumb stays where it was dropped";
}

TEST_F(ScrollBoxTest, AThumbDraggedFarFromTheBarGoesBackAndItsReleaseChangesNothing) {
  AssignPicture(256, 256);
  const auto thumb = VertBar().Thumb();
  const int x = thumb.x + thumb.w / 2;
  const int y = thumb.y + thumb.h / 2;
  fwtest::Press(Window(), x, y);
  fwtest::Drag(Window(), x, y + 20);
  ASSERT_EQ(VertBar().Thumb().y, thumb.y + 20);

  // The margin's own edges are ScrollBarGeometryTest's; here the widget follows it both ways.
  fwtest::Drag(Window(), x - 330, y + 20);
  EXPECT_EQ(VertBar().Thumb().y, thumb.y) << "far from the bar";
  fwtest::Drag(Window(), x - 100, y + 20);
  EXPECT_EQ(VertBar().Thumb().y, thumb.y + 20) << "back near it";

  fwtest::Drag(Window(), x - 330, y + 20);
  // Released while the thumb is back at its start, so the drag has to end without applying the 20
  // pixels.
  fwtest::Release(Window(), x - 330, y + 20);
  EXPECT_EQ(Vert().Position(), 0);
  EXPECT_EQ(form_->Image1->Top(), 0);
  EXPECT_EQ(VertBar().Thumb().y, thumb.y);
  EXPECT_FALSE(VertBar().Dragging());
}

TEST_F(ScrollBoxTest, NeitherTheWheelNorTheKeyboardScrolls) {
  AssignPicture(256, 256);
  // FLTK offers the wheel to what is under the pointer, so it is tried over the picture and then
  // over the bar.
  fwtest::Wheel(Window(), 26 + 50, 18 + 50, 3);
  const auto bar = VertBar().Thumb();
  fwtest::Wheel(Window(), bar.x + 2, bar.y + 2, 3);
  EXPECT_EQ(Vert().Position(), 0);

  form_->ScrollBox1->SetFocus();
  // Without the focus the keys would go elsewhere and the loop would prove nothing.
  ASSERT_TRUE(form_->ScrollBox1->Focused());
  for (int key : {FL_Page_Down, FL_End, FL_Home, int{' '}, FL_Enter}) {
    fwtest::SendKey(Window(), key);
    EXPECT_EQ(Vert().Position(), 0) << "key " << key;
    EXPECT_EQ(Horz().Position(), 0) << "key " << key;
    EXPECT_TRUE(form_->ScrollBox1->Focused()) << "key " << key;
  }
  EXPECT_EQ(form_->clicks, 0) << "Enter and Space do nothing on the scroll box";
}

TEST_F(ScrollBoxTest, ThePositionStaysWhileValidWhenTheContentsChange) {
  AssignPicture(256, 256);
  Vert().SetPosition(40);
  // A picture of the same size keeps the limit at 131, so 40 remains valid.
  AssignPicture(256, 256);
  EXPECT_EQ(Vert().Position(), 40);
  EXPECT_EQ(form_->Image1->Top(), -40);

  AssignPicture(256, 150);  // the largest position is now 150 - 125
  // The old position 40 is past the new limit and is cut to 25.
  EXPECT_EQ(Vert().Position(), 25);
  EXPECT_EQ(form_->Image1->Top(), -25);

  AssignPicture(100, 100);
  EXPECT_FALSE(Vert().IsScrollBarVisible());
  EXPECT_EQ(Vert().Position(), 0);
  EXPECT_EQ(form_->Image1->Top(), 0);
}

TEST_F(ScrollBoxTest, HoldingAnArrowRepeatsUntilTheBarIsHidden) {
  AssignPicture(256, 256);
  const auto arrow = VertBar().SecondArrow();
  fwtest::Press(Window(), arrow.x + arrow.w / 2, arrow.y + arrow.h / 2);
  RunFor(std::chrono::milliseconds(700));
  // The press itself makes one step of 8, so anything beyond that comes from the repeat timer.
  ASSERT_GT(Vert().Position(), 8) << "holding the button repeats the step";

  // No release reaches a hidden bar, so the repeat must end by itself.
  form_->ScrollBox1->SetVisible(false);
  // Read after the bar is hidden, so a repeat that is still running would change it in the next
  // 300 ms.
  const int held = Vert().Position();
  RunFor(std::chrono::milliseconds(300));
  EXPECT_EQ(Vert().Position(), held);
}

}  // namespace
