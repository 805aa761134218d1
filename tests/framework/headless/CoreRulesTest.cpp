// The core's rules on the headless backend: keys and focus, the scroll model and its bars,
// scaling, the launch show state and error reporting, with no display on any platform.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "HeadlessScope.h"
#include "TestForm.h"
#include "framework/TApplicationScope.h"
#include "framework/TBitmap.h"
#include "framework/TPicture.h"
#include "framework/backend/CoreEvents.h"
#include "runtime/EAbort.h"
#include "runtime/Exception.h"

namespace {

using vcl::TKey;
using vcl::TScrollBarKind;
using vcl::TScrollCode;
using vcl::backend::CoreEvents;
using vcl::backend::SurfaceRole;

// Fixture with a headless backend, an application on it and one TTestForm that is created but not
// yet shown; a test that needs it on screen calls Show or runs the application. The constructor
// body runs after the member initialisers, so the nullptr given to form_ below is replaced by the
// form CreateForm stores there.
class CoreRules : public testing::Test {
 protected:
  CoreRules() { vcl::Application->CreateForm(form_); }

  vcl::headless::Surface& Window() const { return fwtest::HeadlessScope::SurfaceOf(*form_); }
  // Down and Up hand the key straight to the core for this form and return whether it was used,
  // whichever window has the keyboard. Tests about which window gets a key go through Surface's
  // KeyDown, KeyUp or Key instead.
  bool Down(TKey Key, bool Shift = false) { return CoreEvents::KeyDown(*form_, Key, {Shift}); }
  bool Up(TKey Key) { return CoreEvents::KeyUp(*form_, Key, {}); }
  // The bitmap gets a size but no drawing: the tests that use it look at how the image and the
  // scroll bars follow the picture's dimensions, not at its pixels.
  void AssignPicture(int W, int H) {
    vcl::TBitmap bitmap;
    bitmap.SetSize(W, H);
    form_->Image1->Picture()->Assign(&bitmap);
  }
  // Whether the button shows pushed in: its top-left corner takes the pushed bevel's shadow.
  bool ShowsPushed() {
    // Painting has to be up to date before a pixel is read, or the answer would describe the
    // button as it was before the last key or mouse event.
    headless_.Backend().Flush();
    return Window().PixelAt(form_->Button1->Left(), form_->Button1->Top()) == 0x8A8A8Au;
  }

  // Declaration order matters: the backend scope is set up before the application that runs on it,
  // and destroyed after it.
  fwtest::HeadlessScope headless_;
  vcl::TApplicationScope app_;
  TTestForm* form_ = nullptr;
};

// The form's direct children that can take the focus are the scroll box and the button, and Tab
// stops just at the button. So Tab and Shift+Tab come back to where they started, yet still count
// as used.
TEST_F(CoreRules, FocusStartsOnTheFirstTabStopAndTheArrowsWalkTheDirectChildren) {
  form_->Show();
  EXPECT_TRUE(form_->Button1->Focused()) << "the scroll box comes first but is no tab stop";
  EXPECT_TRUE(Down(TKey::Tab));
  EXPECT_TRUE(form_->Button1->Focused()) << "the only tab stop keeps the focus";
  EXPECT_TRUE(Down(TKey::Tab, true));
  EXPECT_TRUE(form_->Button1->Focused());
  // From the button, forward and back both lead to the scroll box, so the four arrows have the
  // same result. The Tab at the end of the round puts the focus back on the button for the next
  // arrow.
  for (const TKey arrow : {TKey::Right, TKey::Down, TKey::Left, TKey::Up}) {
    EXPECT_TRUE(Down(arrow));
    EXPECT_TRUE(form_->ScrollBox1->Focused()) << "arrow " << static_cast<int>(arrow);
    EXPECT_FALSE(Down(TKey::Enter));
    EXPECT_FALSE(Down(TKey::Space));
    EXPECT_FALSE(Up(TKey::Space));
    EXPECT_EQ(form_->clicks, 0) << "the scroll box does nothing with Enter or Space";
    EXPECT_TRUE(Down(TKey::Tab));
    EXPECT_TRUE(form_->Button1->Focused());
  }
  EXPECT_FALSE(Down(TKey::Escape)) << "Escape does nothing";
}

TEST_F(CoreRules, TheWindowLosingTheKeyboardTakesTheFocusAndGettingItBackRestoresIt) {
  form_->Show();
  EXPECT_TRUE(Down(TKey::Right));
  ASSERT_TRUE(form_->ScrollBox1->Focused());
  // No window has the keyboard now. The form has to remember the scroll box, which is chosen here
  // because it is not where the focus starts: a form that merely focused its first tab stop again
  // would fail below.
  headless_.Backend().Activate(nullptr);
  EXPECT_FALSE(form_->ScrollBox1->Focused());
  headless_.Backend().Activate(&Window());
  EXPECT_TRUE(form_->ScrollBox1->Focused()) << "the window gets its last focused control back";
}

TEST_F(CoreRules, EnterClicksAtOnceAndSpaceOnceWhenReleasedHoweverLongHeld) {
  form_->Show();
  EXPECT_TRUE(Down(TKey::Enter));
  EXPECT_EQ(form_->clicks, 1);
  EXPECT_EQ(form_->lastSender, form_->Button1);
  // Five downs without an up stand for one held key. Each must be reported as used, but they make
  // up a single push, so the count stays at 1 until the release takes it to 2.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Down(TKey::Space));  // the key and its auto-repeat
  EXPECT_TRUE(ShowsPushed());
  EXPECT_EQ(form_->clicks, 1) << "nothing before the release";
  EXPECT_TRUE(Up(TKey::Space));
  EXPECT_EQ(form_->clicks, 2);
  EXPECT_FALSE(ShowsPushed());

  // The focus leaving meanwhile cancels the press.
  EXPECT_TRUE(Down(TKey::Space));
  // The event goes to the button directly, without focusing another control. It must drop the
  // pending push, so that the release that follows finds nothing to finish: it returns false and
  // the count stays at 2.
  CoreEvents::FocusLost(*form_->Button1);
  EXPECT_FALSE(ShowsPushed());
  EXPECT_FALSE(Up(TKey::Space));
  EXPECT_EQ(form_->clicks, 2);
}

TEST_F(CoreRules, TheButtonClicksWhenTheLeftButtonIsReleasedOverIt) {
  form_->Show();
  Down(TKey::Right);  // the scroll box has the focus
  // A point well inside the button, in the form's coordinates; {5, 5} further down is a point off
  // the button.
  const vcl::backend::Point middle{form_->Button1->Left() + 30, form_->Button1->Top() + 12};
  Window().Press(middle);
  EXPECT_TRUE(form_->Button1->Focused()) << "a press gives the button the focus";
  EXPECT_TRUE(ShowsPushed());
  EXPECT_EQ(form_->clicks, 0);
  // The button keeps track of the mouse while it is held: leaving pops it out without ending the
  // push, and coming back pushes it in again, so the release over it still clicks.
  Window().MoveTo({5, 5});
  EXPECT_FALSE(ShowsPushed()) << "away from the button it springs back";
  Window().MoveTo(middle);
  EXPECT_TRUE(ShowsPushed());
  Window().Release(middle);
  EXPECT_EQ(form_->clicks, 1);
  EXPECT_FALSE(ShowsPushed());

  Window().Press(middle);
  Window().Release({5, 5});
  EXPECT_EQ(form_->clicks, 1) << "released elsewhere: no click";
  Window().Click(middle, vcl::backend::MouseButton::Right);
  Window().Click(middle, vcl::backend::MouseButton::Middle);
  EXPECT_EQ(form_->clicks, 1) << "only the left button clicks";
}

// One push, by the mouse and Space together, gives one click, whichever is let go first.
TEST_F(CoreRules, TheMouseAndSpaceOnOnePushClickOnce) {
  // Whichever of the two is released first clicks and ends the push for both. The later release
  // must find no push left, otherwise one action by the user would run the handler twice.
  form_->Show();
  const vcl::backend::Point middle{form_->Button1->Left() + 30, form_->Button1->Top() + 12};
  Window().Press(middle);
  EXPECT_TRUE(Down(TKey::Space));
  EXPECT_TRUE(Up(TKey::Space));
  EXPECT_EQ(form_->clicks, 1) << "Space's release clicks";
  Window().Release(middle);
  EXPECT_EQ(form_->clicks, 1) << "the mouse held meanwhile does not click again";
  EXPECT_FALSE(ShowsPushed());

  EXPECT_TRUE(Down(TKey::Space));
  Window().Press(middle);
  Window().Release(middle);
  EXPECT_EQ(form_->clicks, 2) << "the mouse's release clicks";
  EXPECT_FALSE(ShowsPushed());
  // False because the mouse's release has already used up the push that Space began; the key is no
  // longer the button's business.
  EXPECT_FALSE(Up(TKey::Space));
  EXPECT_EQ(form_->clicks, 2) << "Space held meanwhile does not click again";

  // Apart, each still clicks.
  Window().Click(middle);
  // Two clicks so far, a third from the mouse just above and a fourth from this Space: the shared
  // push has left nothing behind that blocks later ones.
  Down(TKey::Space);
  Up(TKey::Space);
  EXPECT_EQ(form_->clicks, 4);
}

// Size of the contents and what the scroll box should make of it. An entry of page belongs to a
// bar that is shown; for a hidden bar it is a filler that the test does not compare.
struct BarsCase {
  int width;
  int height;
  bool horz;
  bool vert;
  int page[2];  // the visible extent of each bar shown: horizontal, vertical
};

class ScrollBarsFollowTheContents : public CoreRules,
                                    public testing::WithParamInterface<BarsCase> {};

TEST_P(ScrollBarsFollowTheContents, ABarShowsOnlyWhereTheContentsOverflow) {
  const BarsCase& c = GetParam();
  // The image is resized directly, with no picture involved, and the bars have to be worked out
  // again at once: nothing is flushed or shown before they are read.
  form_->Image1->SetBounds(0, 0, c.width, c.height);
  const vcl::TControlScrollBar& horz = form_->ScrollBox1->HorzScrollBar();
  const vcl::TControlScrollBar& vert = form_->ScrollBox1->VertScrollBar();
  EXPECT_EQ(horz.IsScrollBarVisible(), c.horz);
  EXPECT_EQ(vert.IsScrollBarVisible(), c.vert);
  // Range is the full size of the contents, VisibleExtent the part in view. With 256 x 256 both
  // bars show, so the horizontal one has a range of 256 and an extent of 181 - 16 = 165.
  if (c.horz) {
    EXPECT_EQ(horz.Range(), c.width);
    EXPECT_EQ(horz.VisibleExtent(), c.page[0]);
  }
  if (c.vert) {
    EXPECT_EQ(vert.Range(), c.height);
    EXPECT_EQ(vert.VisibleExtent(), c.page[1]);
  }
  // The client area is the box's 181 x 141 less the bars shown, 16 pixels each.
  EXPECT_EQ(form_->ScrollBox1->ClientWidth(), 181 - (c.vert ? 16 : 0));
  EXPECT_EQ(form_->ScrollBox1->ClientHeight(), 141 - (c.horz ? 16 : 0));
}

// 181 x 141 fits exactly and needs no bar; one pixel more either way needs one. At 170 x 142 the
// height overflows by 1, the vertical bar leaves 165 of the width, and 170 no longer fits, so both
// show. At 182 x 130 it happens the other way round: the horizontal bar leaves 125 of the height,
// too little for 130.
INSTANTIATE_TEST_SUITE_P(Sizes, ScrollBarsFollowTheContents,
                         testing::Values(BarsCase{105, 105, false, false, {}},
                                         BarsCase{181, 141, false, false, {}},
                                         BarsCase{182, 100, true, false, {181, 0}},
                                         BarsCase{100, 142, false, true, {0, 141}},
                                         // One bar takes the room that makes the other needed.
                                         BarsCase{170, 142, true, true, {165, 125}},
                                         BarsCase{182, 130, true, true, {165, 125}},
                                         BarsCase{256, 256, true, true, {165, 125}}));

TEST_F(CoreRules, TheBarsStepByArrowPageAndThumbReleaseAndGoToTheEnds) {
  AssignPicture(256, 256);
  ASSERT_EQ(form_->Image1->Width(), 256) << "the image takes the picture's size";
  ASSERT_TRUE(form_->ScrollBox1->VertScrollBar().IsScrollBarVisible());
  // Actions go to the core as a backend would report them, without the mouse. Pos counts for
  // scPosition, the thumb's release; the other codes are given 0.
  const auto act = [&](TScrollBarKind Bar, TScrollCode Code, int Pos = 0) {
    CoreEvents::ScrollBarAction(*form_->ScrollBox1, Bar, Code, Pos);
  };
  const auto vert = [&] { return form_->ScrollBox1->VertScrollBar().Position(); };
  // The rows build on each other, each starting where the last one ended. A line is 8 and a page
  // is the visible 125, so from 0 two pages down give 125 and then 131 instead of 250, and a page
  // up from there gives 131 - 125 = 6. Moving a row changes what the rows after it should expect.
  const std::vector<std::array<int, 3>> steps = {
      // code, thumb position, position after
      {static_cast<int>(TScrollCode::scLineDown), 0, 8},
      {static_cast<int>(TScrollCode::scLineUp), 0, 0},
      {static_cast<int>(TScrollCode::scLineUp), 0, 0},  // clamped at the top
      {static_cast<int>(TScrollCode::scPageDown), 0, 125},
      {static_cast<int>(TScrollCode::scPageDown), 0, 131},  // 256 - 125 at the most
      {static_cast<int>(TScrollCode::scPageUp), 0, 6},
      {static_cast<int>(TScrollCode::scPosition), 40, 40},
      {static_cast<int>(TScrollCode::scBottom), 0, 131},
      {static_cast<int>(TScrollCode::scTop), 0, 0},
  };
  for (const auto& [code, pos, after] : steps) {
    act(TScrollBarKind::sbVertical, static_cast<TScrollCode>(code), pos);
    EXPECT_EQ(vert(), after) << "code " << code;
    EXPECT_EQ(form_->Image1->Top(), -after) << "the picture moves with it";
  }
  // Sideways 165 of the 256 pixels are visible, so the end is at 91. The picture moves left by as
  // much.
  act(TScrollBarKind::sbHorizontal, TScrollCode::scBottom);
  EXPECT_EQ(form_->ScrollBox1->HorzScrollBar().Position(), 256 - 165);
  EXPECT_EQ(form_->Image1->Left(), -(256 - 165));
}

// Drives the scroll box's vertical bar through the window with the mouse. The form is shown and
// holds a 256 x 256 picture, so both bars are there; the positions worked out below depend on
// that.
class ScrollBarPointer : public CoreRules {
 protected:
  ScrollBarPointer() {
    form_->Show();
    AssignPicture(256, 256);
  }
  const vcl::TControlScrollBar& Vert() const { return form_->ScrollBox1->VertScrollBar(); }
  // The middle of the box's vertical bar, Down pixels below its top.
  vcl::backend::Point OnBar(int Down) const {
    // From the box's right edge, 2 pixels of border and half of the bar's 16 lead to the middle of
    // the bar; from its top, the same border comes before the bar begins.
    const vcl::TScrollBox& box = *form_->ScrollBox1;
    return {box.Left() + box.Width() - 2 - 8, box.Top() + 2 + Down};
  }
  // The horizontal bar takes 16 of the 141 pixels, so the vertical one is 125 long and its lower
  // arrow fills the last 16. 8 up from the end is the arrow's middle: 117 pixels below the bar's
  // top.
  vcl::backend::Point DownArrow() const { return OnBar(141 - 16 - 8); }
  // The right button's menu on the bar: what Act does with it while it is up.
  void WithMenu(const std::function<void(vcl::headless::Surface&)>& Act) {
    // The click below does not return while the menu is up, since the menu runs its own loop. What
    // is to happen meanwhile therefore has to be in place beforehand, as a hook the backend calls
    // when that loop waits. Each Act passed in here ends by dismissing the menu, which lets the
    // click return.
    headless_.Backend().onWait = [&] {
      vcl::headless::Surface* menu = headless_.Backend().Shown(SurfaceRole::Popup);
      ASSERT_NE(menu, nullptr);
      headless_.Backend().onWait = nullptr;
      Act(*menu);
    };
    Window().Click(OnBar(60), vcl::backend::MouseButton::Right);
    // The hook refers to Act, which belongs to this call, so it must not stay in place after the
    // return, even if no menu came up.
    headless_.Backend().onWait = nullptr;
  }
};

// Time is the backend's own and moves on with Advance. The two checks bracket the pause: after 300
// ms there is still just the first step of 8, after 600 ms there have been more.
TEST_F(ScrollBarPointer, HoldingAnArrowRepeatsItsStepUntilReleasedOrHidden) {
  Window().Press(DownArrow());
  EXPECT_EQ(Vert().Position(), 8) << "the press steps at once";
  headless_.Backend().Advance(std::chrono::milliseconds(300));
  EXPECT_EQ(Vert().Position(), 8) << "repeating starts after a pause";
  headless_.Backend().Advance(std::chrono::milliseconds(300));
  const int held = Vert().Position();
  EXPECT_GT(held, 8) << "then holding repeats the step";
  Window().Release(DownArrow());
  headless_.Backend().Advance(std::chrono::milliseconds(300));
  EXPECT_EQ(Vert().Position(), held);

  // No release reaches a hidden bar: its repeat ends by itself.
  Window().Press(DownArrow());
  // Long enough to get past the pause, so that the repeat is running when the box is hidden.
  headless_.Backend().Advance(std::chrono::milliseconds(600));
  form_->ScrollBox1->SetVisible(false);
  // Read after hiding, as the reference for the check below: from here on the timer must add no
  // more steps.
  const int hidden = Vert().Position();
  headless_.Backend().Advance(std::chrono::milliseconds(300));
  EXPECT_EQ(Vert().Position(), hidden);
}

TEST_F(ScrollBarPointer, AThumbDraggedFarFromTheBarGoesBackAndItsReleaseChangesNothing) {
  Window().Press(OnBar(16 + 4));  // on the thumb at the top of the track
  // Dragging moves the thumb alone, 30 pixels down here; the contents wait to be told where it was
  // let go.
  Window().MoveTo({OnBar(0).x, OnBar(16 + 4 + 30).y});
  EXPECT_EQ(Vert().Position(), 0) << "the contents wait for the release";
  // Same height as before but 330 pixels to the left of the bar, so it is the sideways distance
  // that makes the drag void.
  Window().MoveTo({OnBar(0).x - 330, OnBar(16 + 4 + 30).y});
  Window().Release({OnBar(0).x - 330, OnBar(16 + 4 + 30).y});
  EXPECT_EQ(Vert().Position(), 0) << "released far away: nothing";
  // The same drag again, this time released on the bar. The press only finds the thumb at this
  // place if it went back to the top of the track after the first drag.
  Window().Press(OnBar(16 + 4));
  Window().MoveTo({OnBar(0).x, OnBar(16 + 4 + 30).y});
  Window().Release({OnBar(0).x, OnBar(16 + 4 + 30).y});
  EXPECT_GT(Vert().Position(), 0) << "released on the bar: the contents follow";
  EXPECT_EQ(form_->Image1->Top(), -Vert().Position());
}

TEST_F(ScrollBarPointer, TheBarsMenuGoesToTheEndsAndEscapeOrAPressOutsideDismissIt) {
  // The first menu goes to the end by the keyboard, which gives the second one, used with the
  // mouse, somewhere to come back from: at 0 already, choosing Top would prove nothing.
  WithMenu([](vcl::headless::Surface& Menu) {
    Menu.KeyDown(TKey::Down);
    Menu.KeyDown(TKey::Down);
    Menu.KeyDown(TKey::Down);  // Bottom
    Menu.KeyDown(TKey::Enter);
  });
  EXPECT_EQ(Vert().Position(), Vert().MaxPosition());
  WithMenu([](vcl::headless::Surface& Menu) {
    // The entry is found by the box its text was drawn in, so the click does not depend on the
    // menu's margins or line height. The 2 pixels take the point inside that box.
    const auto& top = Menu.Texts()[1].Box;  // "Top"
    Menu.MoveTo({top.x + 2, top.y + 2});
    Menu.Click({top.x + 2, top.y + 2});
  });
  EXPECT_EQ(Vert().Position(), 0);
  WithMenu([](vcl::headless::Surface& Menu) { Menu.KeyDown(TKey::Escape); });
  // The point counts from the menu's own corner, so negative values lie above it and to its left.
  WithMenu([](vcl::headless::Surface& Menu) { Menu.Press({-50, -50}); });
  EXPECT_EQ(Vert().Position(), 0) << "dismissed menus do nothing";
  EXPECT_EQ(headless_.Backend().Shown(SurfaceRole::Popup), nullptr);
}

// The menu opens where the right button went down, unless it would pass the work area's edge:
// then it opens to the left of or above the point, and fitting neither way, slides inside.
TEST_F(ScrollBarPointer, TheBarsMenuStaysOnTheWorkArea) {
  const vcl::backend::Point at = OnBar(60);
  const vcl::backend::Rect client = Window().Client();  // on the screen
  // The work area is given in screen coordinates while the click is in the window's, so the point
  // is moved by the client area's place on the screen before the two are compared.
  const vcl::backend::Point screenAt{client.x + at.x, client.y + at.y};
  vcl::backend::Rect opened;
  // Sets the work area, opens the menu at the same point as before, notes where it landed and
  // closes it with Escape. The rectangle is brought to screen coordinates to match screenAt and
  // the cases.
  const auto open = [&](const vcl::backend::Rect& Work) {
    headless_.Backend().screen = Work;
    WithMenu([&](vcl::headless::Surface& Menu) {
      opened = Menu.Client().Moved(client.x, client.y);  // a menu's corner counts from its form's
      Menu.KeyDown(TKey::Escape);
    });
    return opened;
  };
  // With plenty of room the menu opens at the point itself. This also measures it: the cases below
  // are built from w and h, so they hold whatever size the menu's text gives it.
  const vcl::backend::Rect roomy = open({0, 0, 1280, 1024});
  ASSERT_EQ((vcl::backend::Point{roomy.x, roomy.y}), screenAt) << "at the point";
  const int w = roomy.w;
  const int h = roomy.h;
  struct Case {
    const char* name;
    vcl::backend::Rect work;
    vcl::backend::Point corner;
  };
  // The right edge is one pixel short of what the menu needs, which is enough to turn it left. In
  // the short work area the bottom is 30 below the point and the top is h - 20 above it, so the
  // menu fits neither way and its top ends up at y + 30 - h. Beside the panel the point lies 30
  // pixels left of the area, and the menu is moved right to its edge.
  const Case cases[] = {
      {"the right edge", {0, 0, screenAt.x + w - 1, 1024}, {screenAt.x - w, screenAt.y}},
      {"the bottom edge", {0, 0, 1280, screenAt.y + 10}, {screenAt.x, screenAt.y - h}},
      {"the corner", {0, 0, screenAt.x + 1, screenAt.y + 1}, {screenAt.x - w, screenAt.y - h}},
      // Room for it neither below nor above: slid in from the bottom, left of the point.
      {"a short work area",
       {screenAt.x - w - 5, screenAt.y - h + 20, w + 10, h + 10},
       {screenAt.x - w, screenAt.y + 30 - h}},
      {"a work area beside a panel",
       {screenAt.x + 30, 0, 600, 1024},
       {screenAt.x + 30, screenAt.y}},
  };
  for (const Case& c : cases) {
    const vcl::backend::Rect menu = open(c.work);
    EXPECT_EQ((vcl::backend::Point{menu.x, menu.y}), c.corner) << c.name;
    // The menu may move but not shrink to fit a narrow work area.
    EXPECT_EQ(menu.w, w) << c.name;
  }
}

// The menu's loop must end because its form closed, with no input to the menu itself. One wait is
// then all there is.
TEST_F(ScrollBarPointer, ClosingTheFormClosesItsMenu) {
  int waits = 0;
  headless_.Backend().onWait = [&] {
    vcl::headless::Surface* menu = headless_.Backend().Shown(SurfaceRole::Popup);
    ASSERT_NE(menu, nullptr);
    if (++waits == 1) {
      Window().RequestClose();  // the frame's close button
    } else {
      // Reached just when the menu outlives its form. Escape lets the loop finish, so the failure
      // shows as a count of 2 and not as a test that hangs.
      menu->KeyDown(TKey::Escape);
    }
  };
  Window().Click(OnBar(60), vcl::backend::MouseButton::Right);
  headless_.Backend().onWait = nullptr;
  EXPECT_EQ(waits, 1) << "the menu stayed up after its form closed";
  EXPECT_FALSE(form_->Showing());
  EXPECT_EQ(headless_.Backend().Shown(SurfaceRole::Popup), nullptr);
}

// The menu's text is the size the form's resolution gives it, also after a change while it is
// up; so are its lines.
TEST_F(ScrollBarPointer, TheBarsMenuIsLaidOutForTheFormsResolution) {
  // Gives 0 while nothing has been drawn, so an unpainted menu fails the size checks instead of
  // reading past the end of an empty list.
  const auto textSize = [](const vcl::headless::Surface& Menu) {
    return Menu.Texts().empty() ? 0 : Menu.Texts()[0].Font.PixelSize;
  };
  int at96 = 0;
  int heightAt96 = 0;
  WithMenu([&](vcl::headless::Surface& Menu) {
    at96 = textSize(Menu);
    heightAt96 = Menu.Client().h;
    Menu.KeyDown(TKey::Escape);
  });
  EXPECT_EQ(at96, 14);
  // Changes the form before the menu is opened; the Rescale inside the callback below changes the
  // menu while it is up. The two take different ways to the same rule: 14 x 144 / 96 = 21 and 14 x
  // 192 / 96 = 28.
  Window().Rescale(144, 1.0);
  int at144 = 0;
  int at192 = 0;
  int heightAt192 = 0;
  WithMenu([&](vcl::headless::Surface& Menu) {
    at144 = textSize(Menu);
    Menu.Rescale(192, 2.0);
    // The texts come from the last painting, so the menu has to be drawn again before its new size
    // can be read.
    headless_.Backend().Flush();
    at192 = textSize(Menu);
    heightAt192 = Menu.Client().h;
    Menu.KeyDown(TKey::Escape);
  });
  EXPECT_EQ(at144, 21) << "14 pixels at 96 dpi";
  EXPECT_EQ(at192, 28) << "laid out again for the change";
  // A loose bound: at twice the resolution the lines should have grown with the text, without
  // fixing the menu's exact height here.
  EXPECT_GT(heightAt192, heightAt96 * 3 / 2);
}

// A new picture keeps the scroll position as far as its size allows. 40 survives a picture of the
// same size, is cut to 25 when the height drops to 150, and goes to 0 once 100 x 100 needs no
// bars. The image's Top must be the negative of the position each time, or picture and thumb would
// disagree.
TEST_F(CoreRules, ThePositionStaysWhileValidWhenTheContentsChange) {
  AssignPicture(256, 256);
  form_->ScrollBox1->VertScrollBar().SetPosition(40);
  AssignPicture(256, 256);
  EXPECT_EQ(form_->ScrollBox1->VertScrollBar().Position(), 40);
  EXPECT_EQ(form_->Image1->Top(), -40);
  AssignPicture(256, 150);  // the largest position is now 150 - 125
  EXPECT_EQ(form_->ScrollBox1->VertScrollBar().Position(), 25);
  EXPECT_EQ(form_->Image1->Top(), -25);
  AssignPicture(100, 100);
  EXPECT_FALSE(form_->ScrollBox1->VertScrollBar().IsScrollBarVisible());
  EXPECT_EQ(form_->Image1->Top(), 0);
}

TEST_F(CoreRules, AtAnotherResolutionTheControlsScaleByTheTextHeightButNotTheForm) {
  // The controls follow the ratio of the text heights, 16 / 13 or about 1.23, not that of the
  // resolutions, 120 / 96 = 1.25. A box 185 wide becomes 228 by the first and would be 231 by the
  // second, so the numbers below tell the two apart.
  form_->ScaleTo(120);
  EXPECT_EQ(form_->Font().Height(), -14) << "-11 at 96 dpi is -13.75 at 120";
  EXPECT_EQ(form_->TextHeight(), 16) << "the face's line: 14 at 11 pixels, 17 at 14";
  const auto bounds = [](const vcl::TControl& C) {
    return std::array{C.Left(), C.Top(), C.Width(), C.Height()};
  };
  // Each value times 16 / 13, rounded half away from zero.
  EXPECT_EQ(bounds(*form_->ScrollBox1), (std::array{30, 20, 228, 178}));
  EXPECT_EQ(bounds(*form_->Button1), (std::array{266, 30, 92, 31}));
  EXPECT_EQ(bounds(*form_->Image1), (std::array{0, 0, 129, 129}));
  EXPECT_EQ(form_->Width(), 347);
  EXPECT_EQ(form_->Height(), 256);
}

// If each change started from the rounded result of the one before, the errors would add up over
// 144, 120, 192 and back to 96. Ending at the bounds noted at the start shows that they do not.
TEST_F(CoreRules, ScalesComingAndGoingLeaveNoDriftAndThePictureKeepsItsPixels) {
  form_->Show();
  AssignPicture(256, 256);
  form_->ScrollBox1->VertScrollBar().SetPosition(30);
  const auto bounds = [](const vcl::TControl& C) {
    return std::array{C.Left(), C.Top(), C.Width(), C.Height()};
  };
  const auto box = bounds(*form_->ScrollBox1);
  const auto button = bounds(*form_->Button1);
  // The window moves over screens of other scales, as the surface reports them.
  for (const auto& [ppi, scale] : {std::pair{144, 1.5}, {120, 1.25}, {192, 2.0}, {96, 1.0}}) {
    // Resolution and device scale change in step here, 144 / 96 = 1.5. The picture is exempt from
    // both and stays 256 x 256.
    Window().Rescale(ppi, scale);
    EXPECT_EQ(form_->PixelsPerInch(), ppi);
    EXPECT_EQ(form_->Image1->Width(), 256) << "one sample to one device pixel at " << ppi;
    EXPECT_EQ(form_->Image1->Height(), 256);
  }
  EXPECT_EQ(bounds(*form_->ScrollBox1), box) << "back where it was designed";
  EXPECT_EQ(bounds(*form_->Button1), button);
  EXPECT_EQ(form_->Font().Height(), -11);
  // The position itself is not fixed here, since the visible part changed size on the way; what
  // has to hold is that the image still sits where the bar says.
  EXPECT_EQ(form_->Image1->Top(), -form_->ScrollBox1->VertScrollBar().Position());
}

class LaunchShowState : public CoreRules, public testing::WithParamInterface<int> {};

TEST_P(LaunchShowState, DecidesHowTheMainFormStartsAndClosingItEndsTheLoop) {
  vcl::Application->SetLaunchShowState(GetParam());
  // Run does not return until the form closes, so the close request comes from the hook, at the
  // loop's first wait.
  headless_.Backend().onWait = [this] { Window().RequestClose(); };
  vcl::Application->Run();
  // 3 starts the form maximised and 7 minimised without activation; the other six values listed
  // below start it as a normal window.
  const vcl::ShowState expected = GetParam() == 3   ? vcl::ShowState::Maximized
                                  : GetParam() == 7 ? vcl::ShowState::MinimizedNoActivate
                                                    : vcl::ShowState::Normal;
  // Comparing with a list of one also checks that the form was shown just once. The window can
  // still be read here because closing the form does not destroy it.
  EXPECT_EQ(Window().Shows(), std::vector{expected});
  EXPECT_EQ(Window().Title(), "framework_core_rules_test") << "the task bar's name";
  EXPECT_TRUE(vcl::Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Values, LaunchShowState, testing::Values(0, 1, 2, 3, 6, 7, 10, 11));

// Without activation there is no keyboard for a control to have, so the focus waits for the first
// showing that brings it and then goes to the first tab stop.
TEST_F(CoreRules, AFormStartedMinimisedWithoutActivationTakesNoFocus) {
  form_->ShowWithState(vcl::ShowState::MinimizedNoActivate);
  EXPECT_FALSE(form_->Button1->Focused());
  form_->ShowWithState(vcl::ShowState::Normal);
  EXPECT_TRUE(form_->Button1->Focused());
}

// The error box on screen, read back from the headless window the core drew it in.
struct ShownBox {
  std::string caption;
  // In the order they were drawn: the lines of the message, then the button's OK as the last.
  // Tests here find the button by taking the last run.
  std::vector<std::string> texts;
};

// For tests that make the core show its error box. The call that raises a box does not return
// until it is closed, so reading and closing it is done from onWait, set before that call.
class ErrorBoxes : public CoreRules {
 protected:
  // Runs Act; every box it shows is read, then closed with Enter.
  std::vector<ShownBox> Boxes(const std::function<void()>& Act) {
    std::vector<ShownBox> boxes;
    // Called when a box's loop waits. It copies the caption and the texts before Enter closes the
    // box; an Act that shows none never gets here, and the list stays empty.
    headless_.Backend().onWait = [&] {
      vcl::headless::Surface* box = headless_.Backend().Shown(SurfaceRole::Dialog);
      ASSERT_NE(box, nullptr) << "the loop waits with no box up";
      ShownBox shown{box->Caption(), {}};
      for (const auto& run : box->Texts()) shown.texts.push_back(run.Text);
      boxes.push_back(shown);
      box->Key(TKey::Enter);
    };
    Act();
    headless_.Backend().onWait = nullptr;
    return boxes;
  }
};

TEST_F(ErrorBoxes, AnErrorInAHandlerIsShownInABoxCaptionedWithTheTitle) {
  form_->Show();
  // A message without a full stop gets one, and one that has it already is left alone. An
  // exception from outside the runtime's own family, such as bad_alloc, is shown with a general
  // text instead of its own.
  const std::vector<std::pair<std::function<void()>, const char*>> cases = {
      {[] { throw runtime::Exception("Cannot open file 1.ima"); }, "Cannot open file 1.ima."},
      {[] { throw std::bad_alloc(); }, "External exception EEFFACE."},
      {[] { throw runtime::Exception("Done."); }, "Done."},
  };
  for (const auto& [fail, text] : cases) {
    form_->onClick = fail;
    const std::vector<ShownBox> boxes = Boxes([&] { CoreEvents::Clicked(*form_->Button1); });
    ASSERT_EQ(boxes.size(), 1u) << text;
    EXPECT_EQ(boxes[0].caption, "framework_core_rules_test");
    EXPECT_EQ(boxes[0].texts, (std::vector<std::string>{text, "OK"}));
  }
  form_->onClick = [] { throw runtime::EAbort("silent"); };
  EXPECT_TRUE(Boxes([&] { CoreEvents::Clicked(*form_->Button1); }).empty()) << "EAbort is silent";
  form_->onClick = [] { throw runtime::Exception("again"); };
  // Two checks in one line: the failing handler still shows its one box, and the key that ran it
  // is reported as used although the handler threw.
  EXPECT_EQ(Boxes([&] { EXPECT_TRUE(Down(TKey::Enter)); }).size(), 1u)
      << "a key whose handler failed counts as used";
}

TEST_F(ErrorBoxes, WhileTheBoxIsUpTheFormTakesNoInputAndAfterItTheFocusComesBack) {
  form_->Show();
  Down(TKey::Right);
  ASSERT_TRUE(form_->ScrollBox1->Focused());
  form_->onClick = [] { throw runtime::Exception("Cannot open file 1.ima"); };
  const vcl::backend::Point button{form_->Button1->Left() + 30, form_->Button1->Top() + 12};
  bool checked = false;
  // The flag limits the checks to the first wait, while Escape is sent at each, so that a second
  // box would be closed too and not hold up the test.
  headless_.Backend().onWait = [&] {
    vcl::headless::Surface* box = headless_.Backend().Shown(SurfaceRole::Dialog);
    ASSERT_NE(box, nullptr);
    if (!checked) {
      checked = true;
      EXPECT_EQ(headless_.Backend().Active(), box) << "the box has the keyboard";
      // The handler would throw again if a click got through to the form. Without it such a click
      // just raises the count, and the click after the box can be tested with no new box.
      form_->onClick = nullptr;
      Window().Click(button);
      Window().Key(TKey::Enter);
      Window().RequestClose();
      // The 1 is the click that raised the error. The mouse click and the Enter sent while the box
      // is up must not add to it.
      EXPECT_EQ(form_->clicks, 1) << "the form takes no clicks or keys";
      EXPECT_TRUE(form_->Showing()) << "and cannot be closed";
    }
    box->Key(TKey::Escape);
  };
  CoreEvents::Clicked(*form_->Button1);
  EXPECT_TRUE(checked);
  EXPECT_EQ(headless_.Backend().Active(), &Window()) << "the form has the keyboard again";
  EXPECT_TRUE(form_->ScrollBox1->Focused()) << "and the control that had the focus";
  // The block on input ends with the box: the same click that was ignored before now counts.
  Window().Click(button);
  EXPECT_EQ(form_->clicks, 2);
}

TEST_F(ErrorBoxes, SpaceEscapeOKAndTheFrameCloseTheBoxButNotAPressHeldOffOK) {
  const runtime::Exception error("Stop");
  using Closer = std::function<void(vcl::headless::Surface&)>;
  // Space is sent as a full key, down and up, because the box acts on its release; for Escape the
  // press alone is enough.
  const std::vector<std::pair<const char*, Closer>> closers = {
      {"Space", [](vcl::headless::Surface& Box) { Box.Key(TKey::Space); }},
      {"Escape", [](vcl::headless::Surface& Box) { Box.KeyDown(TKey::Escape); }},
      {"the frame's close", [](vcl::headless::Surface& Box) { Box.RequestClose(); }},
      {"a click on OK", [](vcl::headless::Surface& Box) {
         const auto& ok = Box.Texts().back().Box;
         Box.Click({ok.x + 2, ok.y + 2});
       }}};
  for (const auto& closer : closers) {
    const char* name = closer.first;
    const Closer& close = closer.second;
    int waits = 0;
    headless_.Backend().onWait = [&] {
      vcl::headless::Surface* box = headless_.Backend().Shown(SurfaceRole::Dialog);
      ASSERT_NE(box, nullptr) << name;
      // The first wait tries a press on OK that is let go elsewhere, and leaves the box up. The
      // loop then waits a second time, and that is where the closer has its turn: one wait would
      // mean that the void press closed the box.
      if (++waits == 1) {
        // Pressed on OK, let go elsewhere: nothing.
        const auto& ok = box->Texts().back().Box;
        box->Press({ok.x + 2, ok.y + 2});
        box->Release({2, 2});
        return;
      }
      close(*box);
    };
    vcl::Application->ShowException(&error);
    EXPECT_EQ(waits, 2) << name;
  }
}

TEST_F(ErrorBoxes, TheBoxFitsItsTextAndWrapsALongOneBetweenWords) {
  // Shows a box with the message and returns its client area and texts, both read before Enter
  // closes it. Nothing is shown after that, so the results are plain copies to compare.
  const auto shown = [&](const std::string& Message) {
    vcl::headless::Surface* seen = nullptr;
    std::vector<vcl::headless::TextRun> runs;
    vcl::backend::Rect client;
    headless_.Backend().onWait = [&] {
      seen = headless_.Backend().Shown(SurfaceRole::Dialog);
      runs = seen->Texts();
      client = seen->Client();
      seen->Key(TKey::Enter);
    };
    const runtime::Exception error(Message);
    vcl::Application->ShowException(&error);
    return std::pair{client, runs};
  };
  // An empty message: the icon and the button alone, 75 + 2 x 12 wide.
  const auto [empty, emptyRuns] = shown("");
  EXPECT_EQ(empty.w, 99);
  // From the top: margin 12, icon 32, gap 12, button 25, margin 12, together 93.
  EXPECT_EQ(empty.h, 93);
  ASSERT_EQ(emptyRuns.size(), 1u) << "only OK";
  // Centred on the screen.
  EXPECT_EQ(empty.x, (1280 - 99) / 2);
  EXPECT_EQ(empty.y, (1024 - 93) / 2);

  const auto [one, oneRuns] = shown("Cannot open file 1.ima");
  ASSERT_EQ(oneRuns.size(), 2u);
  EXPECT_EQ(oneRuns[0].Box.x, 12 + 32 + 12) << "beside the icon";
  // The text starts at 56, after margin, icon and gap, and the box ends 12 past it, so a short
  // message sets the width itself.
  EXPECT_EQ(one.w, 56 + oneRuns[0].Box.w + 12);

  std::string words;
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i) + ' ';
  const auto [wide, wideRuns] = shown(words);
  ASSERT_GT(wideRuns.size(), 2u) << "wrapped onto lines";
  // Stops before the last run, which is OK. A break inside a word, or a blank carried over to the
  // next line, would show up as a line that does not begin with \"word\".
  for (std::size_t i = 0; i + 1 < wideRuns.size(); ++i) {
    EXPECT_LE(wideRuns[i].Box.w, 480) << "line " << i;
    EXPECT_EQ(wideRuns[i].Box.x, 56);
    EXPECT_EQ(wideRuns[i].Text.substr(0, 4), "word") << "lines start with a word";
  }
  EXPECT_LE(wide.w, 56 + 480 + 12);
}

// OK takes Space as a button does, on its release: a held Space's repeats and release must not
// reach the button behind the box and read the file again.
TEST_F(ErrorBoxes, SpaceHeldOnTheBoxClosesItOnItsReleaseOnly) {
  form_->Show();
  form_->onClick = [] { throw runtime::Exception("Cannot open file 1.ima"); };
  // Space pressed on the box, two repeats, its release: one a wait of the loop, each to the
  // window with the keyboard then.
  const std::vector<bool> downs = {true, true, true, false};
  std::size_t next = 0;
  int boxes = 0;
  vcl::headless::Surface* last = nullptr;
  // Sends the next event to whichever window has the keyboard at that moment. This is the point of
  // the test: once the box closes, the rest of the sequence goes to the form, just as a key held
  // by the user would.
  const auto step = [&] {
    vcl::headless::Surface* active = headless_.Backend().Active();
    ASSERT_NE(active, nullptr);
    if (downs[next++]) {
      active->KeyDown(TKey::Space);
    } else {
      active->KeyUp(TKey::Space);
    }
  };
  headless_.Backend().onWait = [&] {
    vcl::headless::Surface* box = headless_.Backend().Shown(SurfaceRole::Dialog);
    ASSERT_NE(box, nullptr);
    // The loop waits several times for one box, so a box is counted when the surface differs from
    // the one seen at the wait before.
    if (box != last) ++boxes;
    last = box;
    if (next < downs.size()) {
      step();
    } else {
      box->Key(TKey::Escape);
    }
  };
  // Enter runs the failing handler, and the box it raises takes the sequence one event a wait. If
  // the box closed on the press, the repeats and the release would go to the form's button, click
  // it and raise a second box.
  EXPECT_TRUE(Down(TKey::Enter));  // the first box
  // What the box left of the key reaches the form.
  while (next < downs.size()) step();
  headless_.Backend().onWait = nullptr;
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(form_->clicks, 1) << "the file was read again";

  // A release of a press the box never saw leaves it up.
  int waits = 0;
  headless_.Backend().onWait = [&] {
    vcl::headless::Surface* box = headless_.Backend().Shown(SurfaceRole::Dialog);
    ASSERT_NE(box, nullptr);
    // The lone release stands for a Space that was pressed before the box came up. It must not
    // count as a push of OK, so the loop waits once more and a full Space then closes the box.
    if (++waits == 1) {
      box->KeyUp(TKey::Space);
    } else {
      box->Key(TKey::Space);
    }
  };
  const runtime::Exception error("Stop");
  vcl::Application->ShowException(&error);
  headless_.Backend().onWait = nullptr;
  EXPECT_EQ(waits, 2);
}

// The box is laid out for its window's resolution as the form is, and again when that changes
// while it is up: its text in the form's font size, its size with it.
TEST_F(ErrorBoxes, TheBoxFollowsItsWindowsResolution) {
  // What a box should measure at one resolution. At 144 dpi the text is 11 x 1.5 = 16.5, rounded
  // to 17, and the height is three spaces of 18, the icon's 48 and the button's 37.5 rounded to
  // 38, together 140. At 192 both values simply double.
  struct Case {
    int pixelsPerInch;
    double scale;
    int fontSize;
    int height;  // margins 12, the icon 32 and OK 25 high at 96 dpi
  };
  const Case cases[] = {{96, 1.0, 11, 93}, {144, 1.0, 17, 140}, {192, 2.0, 22, 186}};
  const auto fontOf = [](const vcl::headless::Surface& Box) {
    return Box.Texts().empty() ? 0 : Box.Texts().back().Font.PixelSize;  // OK's
  };
  for (const Case& c : cases) {
    // Set before the box is created, so it opens at this resolution; the form itself is not
    // rescaled.
    headless_.Backend().pixelsPerInch = c.pixelsPerInch;
    headless_.Backend().deviceScale = c.scale;
    int font = 0;
    int height = 0;
    std::vector<std::pair<int, int>> rescaled;  // font size and height after each change
    headless_.Backend().onWait = [&] {
      vcl::headless::Surface* box = headless_.Backend().Shown(SurfaceRole::Dialog);
      ASSERT_NE(box, nullptr);
      font = fontOf(*box);
      height = box->Client().h;
      // Goes through the three resolutions from each starting one, including a change to the one
      // it already has. The results must equal those of a box opened there, so coming back to 96
      // has to give 11 and 93 again and not a value derived from a rounded 17.
      for (const Case& to : cases) {
        box->Rescale(to.pixelsPerInch, to.scale);
        headless_.Backend().Flush();
        rescaled.emplace_back(fontOf(*box), box->Client().h);
      }
      box->Key(TKey::Enter);
    };
    const runtime::Exception error("Cannot open file 1.ima");
    vcl::Application->ShowException(&error);
    headless_.Backend().onWait = nullptr;
    EXPECT_EQ(font, c.fontSize) << c.pixelsPerInch << " dpi";
    EXPECT_EQ(height, c.height) << c.pixelsPerInch << " dpi";
    // One result for each change. A missing one has to stop the test here, as the loop below pairs
    // results with cases by index.
    ASSERT_EQ(rescaled.size(), std::size(cases));
    for (std::size_t i = 0; i < rescaled.size(); ++i) {
      EXPECT_EQ(rescaled[i], std::pair(cases[i].fontSize, cases[i].height))
          << "from " << c.pixelsPerInch << " to " << cases[i].pixelsPerInch << " dpi";
    }
  }
}

}  // namespace
