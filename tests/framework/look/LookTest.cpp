// The classic look, pixel for pixel outside text, against reference pictures taken of the
// program's windows: the main window before and after a press, a scroll box with both bars
// scrolled and pressed and dragged, the pushed button, the bar's menu and the error box, also
// at 144 dpi. The same states and references on every surface backend.
//
// IMAVIEW_LOOK_DUMP=<folder> writes what the backend shows as new references instead.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "LookCamera.h"
#include "Reference.h"
#include "TestForm.h"
#include "WindowDriver.h"
#include "framework/TApplicationScope.h"
#include "framework/TBitmap.h"
#include "framework/TPicture.h"
#include "framework/backend/Backend.h"
#include "runtime/Exception.h"

namespace {

using namespace std::chrono_literals;
using vcl::TKey;
using vcl::backend::Rect;
using vcl::backend::SurfaceRole;

// The picture the states show: a grey ramp every pixel of which the reference can check.
std::uint32_t Grey(int X, int Y) {
  const auto grey = static_cast<std::uint32_t>((3 * X + 5 * Y) & 0xFF);
  return grey * 0x010101u;
}

class LookTest;

struct LookState {
  const char* name;  // the reference's file, less ".xpm"
  int pixelsPerInch;
  SurfaceRole role;  // whose window the shot is of
  Rect part;         // the part of the shot the reference shows; empty: all of it
  std::function<fwtest::Shot(LookTest&)> take;
};

class LookTest : public testing::TestWithParam<LookState> {
 public:
  void SetUp() override {
    if (!fwtest::ChooseScreen(GetParam().pixelsPerInch)) {
      app_.emplace();
      vcl::Application->CreateForm(form_);
      if (form_->PixelsPerInch() != GetParam().pixelsPerInch) {
        GTEST_SKIP() << "the screen has " << form_->PixelsPerInch() << " dpi";
      }
      return;
    }
    app_.emplace();
    vcl::Application->CreateForm(form_);
  }

  TTestForm& Form() const { return *form_; }
  fwtest::WindowDriver& Driver() { return *driver_; }
  vcl::TScrollBox& Box() const { return *form_->ScrollBox1; }

  void Show() {
    form_->Show();
    driver_.emplace(*form_);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!form_->Button1->Focused() && std::chrono::steady_clock::now() < deadline) {
      driver_->Wait(10ms);
    }
    Settle();
  }
  // Lets every event and repaint reach the screen.
  void Settle() {
    driver_->Wait(20ms);
    driver_->Flush();
  }
  void AssignPicture() {
    vcl::TBitmap bitmap;
    bitmap.SetSize(256, 256);
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const std::uint32_t rgb = Grey(x, y);
        bitmap.SetPixel(x, y, rgb);  // a grey reads the same either way round
      }
    }
    form_->Image1->Picture()->Assign(&bitmap);
    Settle();
  }
  // The picture's colour at a point of the form's window, where Image1 shows it.
  std::uint32_t PictureAt(int X, int Y) const {
    const int left = Box().Left() + 2 + form_->Image1->Left();
    const int top = Box().Top() + 2 + form_->Image1->Top();
    return Grey(X - left, Y - top);
  }
  bool InPicture(int X, int Y) const {
    const vcl::TScrollBox& box = Box();
    if (form_->Image1->Picture()->Empty()) return false;
    // The form's own bars cover what lies under them.
    if (X >= form_->ClientWidth() || Y >= form_->ClientHeight()) return false;
    const int clientX = box.Left() + 2;
    const int clientY = box.Top() + 2;
    return X >= clientX && Y >= clientY && X < clientX + box.ClientWidth() &&
           Y < clientY + box.ClientHeight() && X < clientX + form_->Image1->Left() + 256 &&
           Y < clientY + form_->Image1->Top() + 256;
  }
  // The point a press at the middle of the box's vertical bar, Down pixels from its top, hits.
  int BarX() const { return Box().Left() + Box().Width() - 2 - 8; }

  // While a menu or a box is up, inside its loop: Act runs once a window of Role is painted.
  void WhileUp(SurfaceRole Role, std::function<void()> Act) {
    check_ = [this, Role, Act = std::move(Act)] {
      if (fwtest::Showing(Role)) {
        Act();
      } else {
        vcl::backend::Current().StartTimer(20ms, check_);
      }
    };
    vcl::backend::Current().StartTimer(20ms, check_);
  }

 private:
  std::optional<vcl::TApplicationScope> app_;
  TTestForm* form_ = nullptr;
  std::optional<fwtest::WindowDriver> driver_;
  std::function<void()> check_;
};

fwtest::Shot FormShot(LookTest& T) {
  T.Settle();
  return fwtest::TakeShot(SurfaceRole::Form);
}

// Scrolled, its down arrow pressed and held (one step taken), as a user holds it.
void PressDownArrow(LookTest& T) {
  T.Show();
  T.AssignPicture();
  T.Box().VertScrollBar().SetPosition(40);
  T.Box().HorzScrollBar().SetPosition(30);
  T.Settle();
  T.Driver().Press(T.BarX(), T.Box().Top() + T.Box().Height() - 2 - 16 - 8);
  T.Settle();
}

fwtest::Shot MenuShot(LookTest& T, bool Highlight) {
  T.Show();
  T.AssignPicture();
  fwtest::Shot shot;
  T.WhileUp(SurfaceRole::Popup, [&] {
    if (Highlight) fwtest::KeyTo(SurfaceRole::Popup, TKey::Down);
    shot = fwtest::TakeShot(SurfaceRole::Popup);
    fwtest::KeyTo(SurfaceRole::Popup, TKey::Escape);
  });
  // The right button on the bar opens its menu there.
  T.Driver().Press(T.BarX(), T.Box().Top() + 60, fwtest::WindowDriver::RightButton);
  T.Driver().Release(T.BarX(), T.Box().Top() + 60, fwtest::WindowDriver::RightButton);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (shot.Width == 0 && std::chrono::steady_clock::now() < deadline) T.Driver().Wait(10ms);
  return shot;
}

fwtest::Shot BoxShot(LookTest& T, const char* Message) {
  fwtest::Shot shot;
  T.WhileUp(SurfaceRole::Dialog, [&] {
    shot = fwtest::TakeShot(SurfaceRole::Dialog);
    fwtest::KeyTo(SurfaceRole::Dialog, TKey::Enter);
  });
  const runtime::Exception error(Message);
  vcl::Application->ShowException(&error);
  return shot;
}

const Rect All{};
const Rect Button{216, 24, 75, 25};
const Rect ScrollBox{24, 16, 185, 145};

const LookState States[] = {
    {"form-start", 96, SurfaceRole::Form, All, [](LookTest& T) {
       T.Show();
       return FormShot(T);
     }},
    {"button-pushed", 96, SurfaceRole::Form, Button, [](LookTest& T) {
       T.Show();
       T.Driver().KeyDown(TKey::Space);
       fwtest::Shot shot = FormShot(T);
       T.Driver().KeyUp(TKey::Space);
       return shot;
     }},
    {"form-picture", 96, SurfaceRole::Form, All, [](LookTest& T) {
       T.Show();
       T.AssignPicture();
       return FormShot(T);
     }},
    {"arrow-pressed", 96, SurfaceRole::Form, ScrollBox, [](LookTest& T) {
       PressDownArrow(T);
       fwtest::Shot shot = FormShot(T);
       T.Driver().Release(T.BarX(), T.Box().Top() + T.Box().Height() - 2 - 16 - 8);
       return shot;
     }},
    {"thumb-dragged", 96, SurfaceRole::Form, ScrollBox, [](LookTest& T) {
       PressDownArrow(T);
       T.Driver().Release(T.BarX(), T.Box().Top() + T.Box().Height() - 2 - 16 - 8);
       const int y = T.Box().Top() + 2 + 16 + 10;
       T.Driver().Press(T.BarX(), y);
       T.Driver().MoveTo(T.BarX(), y + 25);
       fwtest::Shot shot = FormShot(T);
       T.Driver().Release(T.BarX() + 300, y + 25);
       return shot;
     }},
    {"menu", 96, SurfaceRole::Popup, All, [](LookTest& T) { return MenuShot(T, false); }},
    {"menu-highlight", 96, SurfaceRole::Popup, All, [](LookTest& T) { return MenuShot(T, true); }},
    {"error-box", 96, SurfaceRole::Dialog, All,
     [](LookTest& T) { return BoxShot(T, "Cannot open file 1.ima."); }},
    {"error-box-empty", 96, SurfaceRole::Dialog, All, [](LookTest& T) { return BoxShot(T, ""); }},
    {"form-start-144dpi", 144, SurfaceRole::Form, All, [](LookTest& T) {
       T.Show();
       return FormShot(T);
     }},
    {"form-picture-144dpi", 144, SurfaceRole::Form, All, [](LookTest& T) {
       T.Show();
       T.AssignPicture();
       return FormShot(T);
     }},
    {"menu-highlight-144dpi", 144, SurfaceRole::Popup, All,
     [](LookTest& T) { return MenuShot(T, true); }},
    {"error-box-144dpi", 144, SurfaceRole::Dialog, All,
     [](LookTest& T) { return BoxShot(T, "Cannot open file 1.ima."); }},
};

// The part of a shot a reference shows.
fwtest::Shot Part(const fwtest::Shot& Shot, const Rect& Area) {
  if (Area.Empty()) return Shot;
  fwtest::Shot part{Area.w, Area.h, {}, {}};
  for (int y = 0; y < Area.h; ++y) {
    for (int x = 0; x < Area.w; ++x) {
      part.Pixels.push_back(Shot.Pixels[static_cast<std::size_t>(Area.y + y) *
                                            static_cast<std::size_t>(Shot.Width) +
                                        static_cast<std::size_t>(Area.x + x)]);
    }
  }
  for (const Rect& box : Shot.TextBoxes) {
    const Rect inside = Intersection(box, Area);
    if (!inside.Empty()) part.TextBoxes.push_back(inside.Moved(-Area.x, -Area.y));
  }
  return part;
}

TEST_P(LookTest, MatchesItsReferenceOutsideText) {
  const LookState& state = GetParam();
  const fwtest::Shot shot = Part(state.take(*this), state.part);
  ASSERT_GT(shot.Width, 0) << "the window never showed";
  const auto picture = [&](int X, int Y) { return PictureAt(X + state.part.x, Y + state.part.y); };
  if (const char* dump = std::getenv("IMAVIEW_LOOK_DUMP")) {
    fwtest::Reference::Make(shot, [&](int X, int Y) {
      return state.role == SurfaceRole::Form && InPicture(X + state.part.x, Y + state.part.y);
    }).Write(std::string(dump) + "/" + state.name + ".xpm", "look");
    GTEST_SKIP() << "written to " << dump;
  }
  const fwtest::Reference reference =
      fwtest::Reference::Read(std::string(IMAVIEW_LOOK_REFERENCES) + "/" + state.name + ".xpm");
  EXPECT_EQ(shot.Width, reference.Width());
  EXPECT_EQ(shot.Height, reference.Height());
  for (const std::string& difference : reference.Differences(shot, 0, 0, picture)) {
    ADD_FAILURE() << difference;
  }
  RecordProperty("TextPixels", reference.TextPixels());
}

INSTANTIATE_TEST_SUITE_P(States, LookTest, testing::ValuesIn(States),
                         [](const testing::TestParamInfo<LookState>& Info) {
                           std::string name = Info.param.name;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
