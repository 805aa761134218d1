// The Wayland backend's keyboard against the test compositor, in the orders real compositors
// send: repeat settings changed while a key repeats, a repeat faster than the timers tick, the
// keyboard on libdecor's frame (weston) and on a menu's parent during its grab (sway). Return
// on the form's Button1 counts each press: a held Return clicks once per repeat.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "TestCompositor.h"
#include "TestForm.h"
#include "backends/wayland/Backend.h"
#include "backends/wayland/Connection.h"
#include "framework/TApplicationScope.h"
#include "framework/TBitmap.h"
#include "framework/TPicture.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using wltest::CompositorOptions;
using wltest::SurfaceRecord;
using wltest::SurfaceRole;

constexpr auto Bound = 10s;

class WaylandKeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    CompositorOptions options;
    options.PreferredScale120 = 120;  // pointer positions in the form's own pixels
    compositor_.emplace(options);
    auto display = vcl::wayland::Connection::Open(compositor_->SocketPath());
    ASSERT_NE(display, nullptr);
    backend_.emplace(std::make_unique<vcl::wayland::Backend>(std::move(display)));
    app_.emplace();
    vcl::Application->CreateForm(form_);
    vcl::TBitmap picture;  // larger than the box: its bars show
    picture.SetSize(256, 256);
    form_->Image1->Picture()->Assign(&picture);
    form_->Show();
    form_->Button1->SetFocus();
    ASSERT_TRUE(RunUntil([&] {
      const auto shown = compositor_->WaitFor(
          [](const SurfaceRecord& R) {
            return R.Role == SurfaceRole::Toplevel && R.BufferWidth > 0;
          },
          0ms);
      if (shown) form_id_ = shown->Id;
      return shown.has_value();
    })) << "the form never drew";
  }

  // Runs the program's loop until Done, or for the bound.
  bool RunUntil(const std::function<bool()>& Done, Clock::duration For = Bound) {
    const auto deadline = Clock::now() + For;
    while (!Done()) {
      if (Clock::now() >= deadline) return false;
      vcl::backend::Backend& backend = backend_->Get();
      const auto wake = backend.StartTimer(10ms, [] {});
      backend.WaitForEvents();
      backend.StopTimer(wake);
    }
    return true;
  }

  // Runs the loop until the program has read all that the compositor sent so far: its answer
  // to a ping comes after it.
  bool Settle() {
    std::atomic<bool> answered = false;
    std::thread ping([&] { answered = compositor_->PingAll(Bound); });
    RunUntil([&] { return answered.load(); });
    ping.join();
    return answered;
  }

  void Type(std::uint32_t Key) {
    ASSERT_TRUE(compositor_->Key(Key, true));
    ASSERT_TRUE(compositor_->Key(Key, false));
  }

  std::optional<wltest::TestCompositor> compositor_;
  std::optional<vcl::backend::BackendScope> backend_;
  std::optional<vcl::TApplicationScope> app_;
  TTestForm* form_ = nullptr;
  std::uint32_t form_id_ = 0;
};

// A held Return repeats; the compositor's new settings take effect while it does.
TEST_F(WaylandKeyboardTest, ARateOfZeroWhileAKeyRepeatsEndsTheRepeat) {
  ASSERT_TRUE(compositor_->KeyboardEnter(form_id_));
  ASSERT_TRUE(compositor_->SetRepeatInfo(100, 50));
  ASSERT_TRUE(compositor_->Key(KEY_ENTER, true));
  ASSERT_TRUE(RunUntil([&] { return form_->clicks >= 3; })) << "a held Return never repeated";
  ASSERT_TRUE(compositor_->SetRepeatInfo(0, 50));
  ASSERT_TRUE(Settle());
  const int clicks = form_->clicks;
  RunUntil([] { return false; }, 300ms);
  EXPECT_EQ(form_->clicks, clicks) << "still repeating at rate 0";
  ASSERT_TRUE(compositor_->Key(KEY_ENTER, false));
  // A rate of 0 from the start: one press, one click.
  ASSERT_TRUE(compositor_->Key(KEY_ENTER, true));
  RunUntil([] { return false; }, 300ms);
  EXPECT_EQ(form_->clicks, clicks + 1);
  ASSERT_TRUE(compositor_->Key(KEY_ENTER, false));
}

// Faster than a millisecond apart: the program presses as fast as its timers go, reads the
// display between presses and stops at the release.
TEST_F(WaylandKeyboardTest, ARepeatFasterThanTheTimersStopsAtTheRelease) {
  ASSERT_TRUE(compositor_->KeyboardEnter(form_id_));
  ASSERT_TRUE(compositor_->SetRepeatInfo(25, 50));
  ASSERT_TRUE(compositor_->Key(KEY_ENTER, true));
  ASSERT_TRUE(RunUntil([&] { return form_->clicks >= 2; })) << "a held Return never repeated";
  const auto fast = Clock::now();
  const int before = form_->clicks;
  ASSERT_TRUE(compositor_->SetRepeatInfo(5000, 50));
  ASSERT_TRUE(RunUntil([&] { return form_->clicks >= before + 20; })) << "no fast repeat";
  ASSERT_TRUE(compositor_->Key(KEY_ENTER, false));
  ASSERT_TRUE(Settle()) << "the release was never read";
  const auto released = Clock::now();
  const int clicks = form_->clicks;
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(released - fast);
  EXPECT_LE(clicks - before, elapsed.count() + 1) << "more than one press a millisecond";
  RunUntil([] { return false; }, 300ms);
  EXPECT_EQ(form_->clicks, clicks) << "pressed on after the release";
}

// weston gives the keyboard to the part of the frame that was clicked: one of libdecor's
// subsurfaces. Two framed windows, so that the part must tell whose frame it is.
TEST_F(WaylandKeyboardTest, TheKeyboardOnLibdecorsFrameIsOnTheWindowItFrames) {
  TTestForm* second = nullptr;
  vcl::Application->CreateForm(second);
  second->Show();
  second->Button1->SetFocus();
  std::uint32_t secondId = 0;
  ASSERT_TRUE(RunUntil([&] {
    const auto shown = compositor_->WaitFor(
        [&](const SurfaceRecord& R) {
          return R.Role == SurfaceRole::Toplevel && R.Id != form_id_ && R.BufferWidth > 0;
        },
        0ms);
    if (shown) secondId = shown->Id;
    return shown.has_value();
  })) << "the second form never drew";
  auto frameOf = [&](std::uint32_t Window) {
    std::uint32_t part = 0;
    RunUntil([&] {
      const auto frame = compositor_->WaitFor(
          [&](const SurfaceRecord& R) {
            return R.Role == SurfaceRole::Subsurface && R.ParentId == Window && !R.Destroyed &&
                   R.BufferWidth > 0;
          },
          0ms);
      if (frame) part = frame->Id;
      return frame.has_value();
    });
    return part;
  };
  const std::uint32_t secondFrame = frameOf(secondId);
  const std::uint32_t firstFrame = frameOf(form_id_);
  ASSERT_NE(secondFrame, 0u) << "no frame";
  ASSERT_NE(firstFrame, 0u) << "no frame";

  ASSERT_TRUE(compositor_->KeyboardEnter(secondFrame));
  Type(KEY_ENTER);
  EXPECT_TRUE(RunUntil([&] { return second->clicks == 1; })) << "Return on the frame is lost";
  ASSERT_TRUE(compositor_->KeyboardEnter(firstFrame));
  Type(KEY_ENTER);
  EXPECT_TRUE(RunUntil([&] { return form_->clicks == 1; })) << "Return on the frame is lost";
  EXPECT_EQ(second->clicks, 1);
}

// The bar's menu by keys: Down three times to "Bottom", Return. sway keeps the keyboard on the
// form during the menu's grab; weston and mutter give it to the menu.
enum class MenuKeyboard { KeptOnParent, GivenToMenu };

class MenuKeys : public WaylandKeyboardTest, public testing::WithParamInterface<MenuKeyboard> {};

TEST_P(MenuKeys, GoToTheMenuWhileItHoldsTheGrab) {
  ASSERT_TRUE(compositor_->KeyboardEnter(form_id_));
  const vcl::TScrollBox& box = *form_->ScrollBox1;
  ASSERT_TRUE(box.VertScrollBar().IsScrollBarVisible());
  ASSERT_TRUE(compositor_->PointerEnter(form_id_, box.Left() + box.Width() - 10, box.Top() + 60));

  // The menu's loop runs inside the right press's handling: the keys come from beside it.
  std::atomic<bool> done = false;
  auto keys = std::async(std::launch::async, [&] {
    const auto menu = compositor_->WaitFor(
        [](const SurfaceRecord& R) { return R.Role == SurfaceRole::Popup && R.BufferWidth > 0; },
        Bound);
    bool closed = false;
    if (menu) {
      if (GetParam() == MenuKeyboard::GivenToMenu) compositor_->KeyboardEnter(menu->Id);
      for (std::uint32_t key : {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}) {
        compositor_->Key(key, true);
        compositor_->Key(key, false);
      }
      auto gone = [&](const SurfaceRecord& R) { return R.Id == menu->Id && R.Destroyed; };
      closed = compositor_->WaitFor(gone, 3s).has_value();
      if (!closed) {  // a press outside ends it, so that the test ends
        compositor_->PointerMotion(1, 1);
        compositor_->PointerButton(BTN_LEFT, true);
        compositor_->PointerButton(BTN_LEFT, false);
      }
    }
    done = true;
    return menu.has_value() && closed;
  });
  ASSERT_TRUE(compositor_->PointerButton(BTN_RIGHT, true));
  ASSERT_TRUE(compositor_->PointerButton(BTN_RIGHT, false));
  RunUntil([&] { return done.load(); });
  EXPECT_TRUE(keys.get()) << "the menu did not close by its keys";
  EXPECT_EQ(box.VertScrollBar().Position(), box.VertScrollBar().MaxPosition());
  EXPECT_EQ(form_->clicks, 0) << "Return pressed the button behind the menu";
}

INSTANTIATE_TEST_SUITE_P(Compositors, MenuKeys,
                         testing::Values(MenuKeyboard::KeptOnParent, MenuKeyboard::GivenToMenu),
                         [](const auto& Info) {
                           return Info.param == MenuKeyboard::KeptOnParent ? "KeptOnParent"
                                                                           : "GivenToMenu";
                         });

}  // namespace
