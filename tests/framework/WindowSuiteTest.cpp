// The window suite: what a user meets of the controls, through the backend's WindowDriver (its
// real input and the screen's pixels), the same rows on every backend. A row a platform cannot
// run is skipped by a capability of its Backend, never by its name.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestForm.h"
#include "WindowDriver.h"
#include "framework/TApplicationScope.h"
#include "framework/TBitmap.h"
#include "framework/TPicture.h"
#include "framework/backend/Backend.h"
#include "framework/drawn/ClassicLook.h"
#include "framework/drawn/FormView.h"

namespace {

using namespace std::chrono_literals;
using vcl::TKey;

// ScrollBox1's sunken edge at a device scale of 1.
constexpr int Edge = 2;

// The test picture's colour at (x, y): every pixel its own.
COLORREF Colour(int X, int Y) {
  // Red holds x, green y and blue their sum, each cut to eight bits: (100, 37) gives 0x892564. The
  // colours repeat every 256 pixels, so a larger picture shows the same colour again 256 pixels
  // on.
  return static_cast<COLORREF>((X & 0xFF) | (Y & 0xFF) << 8 | ((X + Y) & 0xFF) << 16);
}

// Shows a fresh TTestForm for each row and gives the rows their helpers for waiting, reading
// pixels and finding the box's parts. The rows are lambdas outside the class, so what they use has
// to be public.
class WindowSuiteTest : public testing::Test {
 public:
  WindowSuiteTest() {
    vcl::Application->CreateForm(form_);
    form_->Show();
    // The driver keeps a reference to the form, so it can be made only once CreateForm has filled
    // form_.
    driver_.emplace(*form_);
    // WaitFor goes through driver_ and so comes after it. Rows that send keys count on starting
    // with the focus on Button1.
    WaitFor([&] { return form_->Button1->Focused(); });
  }

  TTestForm& Form() const { return *form_; }
  fwtest::WindowDriver& Driver() { return *driver_; }
  vcl::TScrollBox& Box() const { return *form_->ScrollBox1; }

  // Handles events until Done holds; a bound keeps a broken row from hanging the suite.
  bool WaitFor(const std::function<bool()>& Done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Flushing before the first look at Done means that even a condition that already holds is
    // judged after the pending events.
    driver_->Flush();
    while (!Done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      driver_->Wait(10ms);
      driver_->Flush();
    }
    return true;
  }
  COLORREF At(int X, int Y) {
    driver_->Flush();
    return driver_->ScreenAt(X, Y);
  }
  void AssignPicture(int W, int H) {
    vcl::TBitmap bitmap;
    bitmap.SetSize(W, H);
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) bitmap.SetPixel(x, y, Colour(x, y));
    }
    form_->Image1->Picture()->Assign(&bitmap);
    driver_->Flush();
  }
  // The controls in the form's tab order that have the focus now.
  std::string FocusedName() const {
    // The casts give both pointers one type, without which the list's element type could not be
    // deduced.
    for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(form_->Button1),
                                static_cast<vcl::TWinControl*>(form_->ScrollBox1)}) {
      if (c->Focused()) return c->Name();
    }
    return "none";
  }
  // The corner of ScrollBox1's client area in the form's: its place (scaled with the form's
  // text) and its sunken edge (grown with a drawn form's device scale).
  int ClientX() const { return Box().Left() + EdgeWidth(); }
  int ClientY() const { return Box().Top() + EdgeWidth(); }
  int EdgeWidth() const {
    // Null when the form's view is not a drawn one; the edge then stays at its unscaled width.
    const auto* drawn = dynamic_cast<const vcl::drawn::FormView*>(&form_->FormView());
    return Edge * (drawn != nullptr ? vcl::drawn::LinePixels(drawn->DeviceScale()) : 1);
  }
  // A picture side past the box's, so that both bars show: 256 as the form is designed, more
  // where the form's scale made the box larger.
  int ScrollingSide() const { return std::max(256, 2 * Box().Width()); }
  // The box's vertical bar, in the form's client coordinates: x from its left edge, its ends.
  int VertBarX() const { return ClientX() + Box().ClientWidth(); }
  // What the box's width leaves after both edges and the client area. With a width of 200, edges
  // of 2 and a client width of 180, the bar is 16 wide. Call it while the bar shows.
  int VertBarWidth() const { return Box().Width() - 2 * EdgeWidth() - Box().ClientWidth(); }
  int VertBarBottom() const { return ClientY() + Box().ClientHeight(); }

 private:
  // Declared first, so the application scope is there before the constructor's body uses
  // vcl::Application, and is destroyed after the driver.
  vcl::TApplicationScope app_;
  TTestForm* form_ = nullptr;
  std::optional<fwtest::WindowDriver> driver_;
};

// One behaviour to check: the name becomes part of the test's name, and run does its work on the
// fixture it is handed.
struct Row {
  const char* name;
  std::function<void(WindowSuiteTest&)> run;
  // Why it cannot run here, from the backend's capabilities; null when it can.
  std::function<const char*(const vcl::backend::Backend&)> unable = nullptr;
};

const Row Rows[] = {
    {"TheFormAndTheBoxShowTheDefaultFaceColour",
     [](WindowSuiteTest& T) {
       const COLORREF face = fwtest::WindowDriver::Shown(vcl::clBtnFace);
       EXPECT_EQ(T.At(5, 5), face) << "the form";
       EXPECT_EQ(T.At(T.ClientX() + 20, T.ClientY() + 20), face) << "the empty image over the box";
       EXPECT_EQ(T.At(T.ClientX() + 170, T.ClientY() + 130), face) << "the box";
     }},
    {"ARedFormIsRedAndItsScrollBoxWithIt",
     [](WindowSuiteTest& T) {
       // A COLORREF keeps red in its lowest byte, so 0x0000FF is pure red.
       T.Form().SetColor(0x0000FF);
       EXPECT_EQ(T.At(5, 5), 0x0000FFu);
       EXPECT_EQ(T.At(T.ClientX() + 170, T.ClientY() + 130), 0x0000FFu) << "the box inherits it";
       EXPECT_EQ(T.At(T.ClientX() + 20, T.ClientY() + 20), 0x0000FFu) << "the empty image shows it";
     }},
    {"AScrollBoxInheritsANonDefaultColourUnderItsPicture",
     [](WindowSuiteTest& T) {
       // Turned off before the picture is assigned: otherwise the image would shrink to 20 by 10,
       // and the point (30, 30) would test the box instead of the image's uncovered area.
       T.Form().Image1->SetAutoSize(false);
       T.AssignPicture(20, 10);
       T.Form().SetColor(0x00A000);
       EXPECT_EQ(T.At(T.ClientX() + 30, T.ClientY() + 30), 0x00A000u)
           << "the image erases its area";
       EXPECT_EQ(T.At(T.ClientX() + 170, T.ClientY() + 130), 0x00A000u);
       EXPECT_EQ(T.At(T.ClientX() + 3, T.ClientY() + 4), Colour(3, 4));
     }},
    {"AnAutoSizedPictureShowsOneToOneFromTheTopLeftAndScrolls",
     [](WindowSuiteTest& T) {
       const int side = T.ScrollingSide();
       T.AssignPicture(side, side);
       EXPECT_EQ(T.Form().Image1->Width(), side);
       for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {100, 37}, {150, 110}}) {
         EXPECT_EQ(T.At(T.ClientX() + x, T.ClientY() + y), Colour(x, y)) << x << ", " << y;
       }
       T.Box().VertScrollBar().SetPosition(8);
       T.Box().HorzScrollBar().SetPosition(T.Box().HorzScrollBar().MaxPosition());
       // Read back, since the largest position depends on the box's client width. With a side of
       // 256 and a client width of 180 it is 76, and the last column in view is 76 + 179 = 255,
       // the picture's last.
       const int left = T.Box().HorzScrollBar().Position();
       EXPECT_EQ(T.At(T.ClientX(), T.ClientY()), Colour(left, 8));
       EXPECT_EQ(T.At(T.ClientX() + T.Box().ClientWidth() - 1, T.ClientY()), Colour(side - 1, 8))
           << "the last column in view at the largest position";
     }},
    {"WithoutAutoSizeAPictureIsClippedNotStretchedNorCentred",
     [](WindowSuiteTest& T) {
       T.Form().Image1->SetAutoSize(false);
       const int size = T.Form().Image1->Width();  // as the form laid it out
       T.AssignPicture(256, 256);
       EXPECT_EQ(T.Form().Image1->Width(), size);
       EXPECT_FALSE(T.Box().VertScrollBar().IsScrollBarVisible());
       // The image's own last pixel still shows the picture at one to one; the next check, one
       // column further right, must already be the box's face.
       EXPECT_EQ(T.At(T.ClientX() + size - 1, T.ClientY() + size - 1), Colour(size - 1, size - 1));
       EXPECT_EQ(T.At(T.ClientX() + size, T.ClientY() + 10),
                 fwtest::WindowDriver::Shown(vcl::clBtnFace));
       // A smaller picture replaces the larger one, so the column just past it, which showed the
       // old picture, must be erased to the face colour.
       T.AssignPicture(20, 10);
       EXPECT_EQ(T.At(T.ClientX(), T.ClientY()), Colour(0, 0));
       EXPECT_EQ(T.At(T.ClientX() + 19, T.ClientY() + 9), Colour(19, 9));
       EXPECT_EQ(T.At(T.ClientX() + 20, T.ClientY() + 9),
                 fwtest::WindowDriver::Shown(vcl::clBtnFace));
     }},
    {"TabKeepsToTabStopsWhileArrowsVisitEveryChild",
     [](WindowSuiteTest& T) {
       struct Step {
         TKey key;
         bool shift;
         const char* focused;
       };
       // Each step starts from the focus the one before left. Button1 is the only tab stop, so Tab
       // and Shift+Tab from it come back to it, while the arrows go round both controls: Right
       // leads to ScrollBox1 and Right again to Button1.
       const Step steps[] = {{TKey::Tab, false, "Button1"},      {TKey::Tab, true, "Button1"},
                             {TKey::Right, false, "ScrollBox1"}, {TKey::Right, false, "Button1"},
                             {TKey::Left, false, "ScrollBox1"},  {TKey::Tab, false, "Button1"},
                             {TKey::Down, false, "ScrollBox1"},  {TKey::Up, false, "Button1"},
                             {TKey::Up, false, "ScrollBox1"},    {TKey::Tab, true, "Button1"}};
       for (const Step& step : steps) {
         T.Driver().SendKey(step.key, {step.shift});
         T.Driver().Flush();
         EXPECT_EQ(T.FocusedName(), step.focused) << "after key " << static_cast<int>(step.key);
       }
       // The last step left the focus on Button1, so Right puts it on ScrollBox1 before Enter and
       // Space are sent.
       T.Driver().SendKey(TKey::Right);
       T.Driver().SendKey(TKey::Enter);
       T.Driver().SendKey(TKey::Space);
       T.Driver().Flush();
       EXPECT_EQ(T.Form().clicks, 0) << "Enter and Space do nothing on the scroll box";
     }},
    {"TheBarsArrowsStepEightPixelsAndTheTrackAPage",
     [](WindowSuiteTest& T) {
       T.AssignPicture(T.ScrollingSide(), T.ScrollingSide());
       // A reference, so that each check below reads the bar's position as it is then.
       const vcl::TControlScrollBar& vert = T.Box().VertScrollBar();
       const int page = vert.VisibleExtent();
       const int x = T.VertBarX() + T.VertBarWidth() / 2;
       // The arrows are as long as the bar is wide, so half that width in from an end hits an
       // arrow's middle.
       const int downArrow = T.VertBarBottom() - T.VertBarWidth() / 2;
       const int upArrow = T.ClientY() + T.VertBarWidth() / 2;
       const auto clickAt = [&](int Y, int Expected) {
         T.Driver().Click(x, Y);
         // The click arrives with later events, so the position is waited for rather than read at
         // once.
         EXPECT_TRUE(T.WaitFor([&] { return vert.Position() == Expected; }))
             << "clicked at " << Y << ": " << vert.Position() << " instead of " << Expected;
         EXPECT_EQ(T.Form().Image1->Top(), -vert.Position()) << "the contents move with it";
       };
       clickAt(downArrow, 8);
       clickAt(upArrow, 0);
       clickAt(upArrow, 0);                                            // clamped at the top
       // This close to the end, the point still lies below the thumb after the first page has
       // moved it down, so the second click pages again.
       const int trackEnd = T.VertBarBottom() - T.VertBarWidth() - 2;  // just above the arrow
       clickAt(trackEnd, page);
       clickAt(trackEnd, vert.MaxPosition());  // clamped at the bottom
     }},
    {"DraggingTheThumbMovesTheContentsOnlyOnRelease",
     [](WindowSuiteTest& T) {
       T.AssignPicture(T.ScrollingSide(), T.ScrollingSide());
       const vcl::TControlScrollBar& vert = T.Box().VertScrollBar();
       const int x = T.VertBarX() + T.VertBarWidth() / 2;
       const int y = T.ClientY() + T.VertBarWidth() + 4;  // on the thumb at the top of the track
       T.Driver().Press(x, y);
       T.Driver().MoveTo(x, y + 10);
       T.Driver().MoveTo(x, y + 30);
       // A fixed wait, because the row expects no change: position 0 holds from the start, and
       // WaitFor would return without giving the moves time.
       T.Driver().Wait(50ms);  // let the moves arrive
       T.Driver().Flush();
       EXPECT_EQ(vert.Position(), 0);
       EXPECT_EQ(T.Form().Image1->Top(), 0) << "the picture waits for the release";
       T.Driver().Release(x, y + 30);
       EXPECT_TRUE(T.WaitFor([&] { return vert.Position() > 0; }));
       // How far 30 pixels of drag scroll depends on the thumb's and the track's lengths, so the
       // row checks only that the position lies strictly between the two ends.
       EXPECT_LT(vert.Position(), vert.MaxPosition());
       EXPECT_EQ(T.Form().Image1->Top(), -vert.Position());
     }},
    {"SpacePushesTheButtonInUntilItsReleaseClicksIt",
     [](WindowSuiteTest& T) {
       const vcl::TButton& button = *T.Form().Button1;
       T.Driver().Flush();
       // The button's pixels before any key, compared twice below: they must differ while Space is
       // down and match exactly after its release.
       const std::vector<COLORREF> raised =
           T.Driver().Screen(button.Left(), button.Top(), button.Width(), button.Height());
       T.Driver().KeyDown(TKey::Space);
       // A second press with no release between them must neither click the button nor let it out.
       T.Driver().KeyDown(TKey::Space);  // its auto-repeat
       T.Driver().Flush();
       EXPECT_NE(T.Driver().Screen(button.Left(), button.Top(), button.Width(), button.Height()),
                 raised)
           << "pushed in";
       EXPECT_EQ(T.Form().clicks, 0);
       T.Driver().KeyUp(TKey::Space);
       T.Driver().Flush();
       EXPECT_EQ(T.Form().clicks, 1);
       EXPECT_EQ(T.Driver().Screen(button.Left(), button.Top(), button.Width(), button.Height()),
                 raised)
           << "out again";
     }},
    {"AClickOnTheButtonClicksItOnce",
     [](WindowSuiteTest& T) {
       const vcl::TButton& button = *T.Form().Button1;
       // The button's place is in the form's client coordinates, which are what Click takes; half
       // its size further is its middle.
       T.Driver().Click(button.Left() + button.Width() / 2, button.Top() + button.Height() / 2);
       EXPECT_TRUE(T.WaitFor([&] { return T.Form().clicks == 1; }));
       EXPECT_EQ(T.Form().lastSender, T.Form().Button1);
     }},
};

// Joins the fixture with the table's parameter, so each Row runs as a test of its own on a new
// form.
class WindowSuite : public WindowSuiteTest, public testing::WithParamInterface<Row> {};

TEST_P(WindowSuite, Row) {
  const Row& row = GetParam();
  // An empty function means that the row runs on every backend.
  if (row.unable) {
    // The skip returns from the test body, so run is not reached. A null reason lets the row go
    // on.
    if (const char* why = row.unable(vcl::backend::Current())) GTEST_SKIP() << why;
  }
  row.run(*this);
}

// Names each test after its row, as in Rows/WindowSuite.Row/AClickOnTheButtonClicksItOnce.
// GoogleTest needs these names to be unique and made of letters, digits and underscores, so a new
// row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Rows, WindowSuite, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<Row>& Info) { return Info.param.name; });

}  // namespace
