// The test compositor against a raw client: what it records of a commit at a fractional
// scale, when it releases buffers, and the configures, input and pings it sends.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "CheckerClient.h"
#include "TestCompositor.h"

namespace {

using namespace std::chrono_literals;
using wltest::CheckerClient;
using wltest::CompositorOptions;
using wltest::SurfaceRecord;
using wltest::SurfaceRole;
using wltest::TestCompositor;

// Runs a checkerboard client and the test compositor in one process and compares what each side
// saw. Most tests start with ShowChecker, which waits for a toplevel with a buffer, and then drive
// the compositor by that surface's id. Effects on surfaces are read from its records through
// ClientUntil, effects on the client from its event lines or its frame and buffer counts. The
// client moves only while it dispatches, so the waits run its loop and test their condition from
// within.
constexpr auto kTimeout = 10s;

// The client dispatches while the compositor's records are polled: both sides move on.
std::optional<SurfaceRecord> ClientUntil(CheckerClient& Client, const TestCompositor& Compositor,
                                         const std::function<bool(const SurfaceRecord&)>& Match) {
  std::optional<SurfaceRecord> found;
  Client.DispatchUntil(
      [&] {
        // The zero wait keeps the poll from blocking the client. Each poll overwrites found, so it
        // is empty after a timeout and the result of DispatchUntil need not be looked at.
        found = Compositor.WaitFor(Match, 0ms);
        return found.has_value();
      },
      kTimeout);
  return found;
}

// Shows the client's 200 x 150 checkerboard and waits for its toplevel's first buffer.
std::optional<SurfaceRecord> ShowChecker(CheckerClient& Client, const TestCompositor& Compositor) {
  Client.Show(200, 150, "checker", "org.imaview.Checker");
  return ClientUntil(Client, Compositor, [](const SurfaceRecord& Record) {
    // A toplevel exists before it has content, as xdg-shell wants a first commit without a buffer;
    // the width tells the two states apart.
    return Record.Role == SurfaceRole::Toplevel && Record.BufferWidth > 0;
  });
}

// Every pixel of the record equals the client's checkerboard.
::testing::AssertionResult ShowsCheckerboard(const SurfaceRecord& Record) {
  for (int y = 0; y < Record.BufferHeight; ++y) {
    for (int x = 0; x < Record.BufferWidth; ++x) {
      // Drops the top byte, which is not part of the colour: 0xFF123456 compares as 0x123456.
      const std::uint32_t rgb = Record.Pixel(x, y) & 0xFFFFFF;
      // The pattern is taken at buffer coordinates, not logical ones, so the same check holds at
      // every scale and fails if the client draws small and stretches.
      if (rgb != CheckerClient::CheckerPixel(x, y)) {
        // The coordinates are written before std::hex and stay decimal; both colours after it are
        // in hex.
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << std::hex << rgb << ", not "
               << CheckerClient::CheckerPixel(x, y);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A scale in 120ths, as the fractional scale protocol sends it, with the buffer size it must give.
// For 150 the scale is 1.25: 200 gives 250, and 150 gives 187.5, which rounds to 188.
struct ScaleCase {
  std::uint32_t Scale120;
  int BufferWidth;  // for a 200 x 150 toplevel, rounded half away from zero
  int BufferHeight;
};

class FractionalCommitTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FractionalCommitTest, RecordsBufferViewportAndPixels) {
  CompositorOptions options;
  options.PreferredScale120 = GetParam().Scale120;
  TestCompositor compositor(options);
  CheckerClient client(compositor.SocketPath());
  const auto shown = ShowChecker(client, compositor);
  ASSERT_TRUE(shown.has_value()) << "no toplevel committed a buffer";
  EXPECT_EQ(shown->Title, "checker");
  EXPECT_EQ(shown->AppId, "org.imaview.Checker");
  EXPECT_EQ(shown->BufferWidth, GetParam().BufferWidth);
  EXPECT_EQ(shown->BufferHeight, GetParam().BufferHeight);
  // With fractional scaling the buffer scale stays 1 and the viewport maps the buffer to the
  // logical size, so the viewport is 200 x 150 in each case.
  EXPECT_EQ(shown->BufferScale, 1);
  EXPECT_EQ(shown->ViewportWidth, 200);
  EXPECT_EQ(shown->ViewportHeight, 150);
  // Equal serials show that the client acknowledged the latest configure sent to it.
  EXPECT_EQ(shown->AckedSerial, shown->ConfiguredSerial);
  EXPECT_TRUE(ShowsCheckerboard(*shown));
  // Frame callbacks are answered, and buffers released, at commit.
  EXPECT_TRUE(client.DispatchUntil([&] { return client.FramesDone() > 0; }, kTimeout));
  EXPECT_TRUE(client.DispatchUntil([&] { return client.BusyBuffers() == 0; }, kTimeout));
}

// Without fractional scaling the client follows the output's integer scale.
TEST(IntegerScaleTest, RecordsBufferScaleOfTheOutput) {
  CompositorOptions options;
  // With the fractional protocol off, the client has only the output's scale to go by: 200 x 150
  // at 2 needs 400 x 300.
  options.FractionalScale = false;
  options.OutputScale = 2;
  TestCompositor compositor(options);
  CheckerClient client(compositor.SocketPath());
  const auto shown = ShowChecker(client, compositor);
  ASSERT_TRUE(shown.has_value()) << "no toplevel committed a buffer";
  EXPECT_EQ(shown->BufferWidth, 400);
  EXPECT_EQ(shown->BufferHeight, 300);
  EXPECT_EQ(shown->BufferScale, 2);
  EXPECT_EQ(shown->ViewportWidth, -1) << "a viewport destination without fractional scaling";
  EXPECT_TRUE(ShowsCheckerboard(*shown));
}

// Each case is named after its scale, such as 150; the names have to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Scales, FractionalCommitTest,
                         ::testing::Values(ScaleCase{120, 200, 150}, ScaleCase{150, 250, 188},
                                           ScaleCase{180, 300, 225}, ScaleCase{240, 400, 300}),
                         [](const auto& Info) { return std::to_string(Info.param.Scale120); });

// Holding buffers, the compositor keeps the one it shows until the next commit replaces it:
// after each frame the client has exactly one buffer out, the latest.
TEST(HoldBuffersTest, ABufferIsReleasedOnlyWhenALaterCommitReplacesIt) {
  CompositorOptions options;
  options.HoldBuffers = true;
  TestCompositor compositor(options);
  CheckerClient client(compositor.SocketPath());
  const auto shown = ShowChecker(client, compositor);
  ASSERT_TRUE(shown.has_value()) << "no toplevel committed a buffer";
  // A finished frame shows that the compositor has handled the commit; counting busy buffers
  // earlier could pass before anything was decided.
  ASSERT_TRUE(client.DispatchUntil([&] { return client.FramesDone() > 0; }, kTimeout));
  EXPECT_EQ(client.BusyBuffers(), 1) << "the buffer shown is not held";

  // Taken before the configure, so that the wait below needs a frame finished after this point and
  // not the first one again.
  const int frames = client.FramesDone();
  ASSERT_TRUE(compositor.Configure(shown->Id, 400, 300));
  const auto redrawn = ClientUntil(client, compositor, [&](const SurfaceRecord& Record) {
    // 400 logical pixels at the 1.5 in force here make 600, a width the first buffer (300) cannot
    // have.
    return Record.Id == shown->Id && Record.BufferWidth == 600;
  });
  ASSERT_TRUE(redrawn.has_value()) << "no 600 pixel wide buffer after a 400 x 300 configure";
  ASSERT_TRUE(client.DispatchUntil([&] { return client.FramesDone() > frames; }, kTimeout));
  // Zero would mean that the shown buffer was let go too early, two that the replaced one was
  // never released.
  EXPECT_EQ(client.BusyBuffers(), 1) << "not the replaced buffer alone released";
  EXPECT_TRUE(ShowsCheckerboard(*redrawn));
}

// One client shown at 1.5 in the compositor; each test drives it further.
class TestCompositorTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can rely on id_ naming a
  // shown toplevel.
  void SetUp() override {
    const auto shown = ShowChecker(client_, compositor_);
    ASSERT_TRUE(shown.has_value()) << "no toplevel committed a buffer";
    id_ = shown->Id;
  }

  // Dispatches until the client has logged the line, and gives false at the timeout.
  bool ClientSaw(const std::string& Line) {
    return client_.DispatchUntil([&] { return client_.HasEvent(Line); }, kTimeout);
  }

  // The order matters: client_ is built from the compositor's socket path, and is destroyed first,
  // while the compositor still exists.
  TestCompositor compositor_;
  CheckerClient client_{compositor_.SocketPath()};
  std::uint32_t id_ = 0;
};

TEST_F(TestCompositorTest, ConfigureSizeAndNewScaleReachTheNextBuffer) {
  ASSERT_TRUE(compositor_.Configure(id_, 400, 300));
  // Asks for the matching serial as well as the width, so the record describes a client that has
  // caught up with the configure.
  auto redrawn = ClientUntil(client_, compositor_, [&](const SurfaceRecord& Record) {
    return Record.Id == id_ && Record.AckedSerial == Record.ConfiguredSerial &&
           Record.BufferWidth == 600;
  });
  ASSERT_TRUE(redrawn.has_value()) << "no 600 pixel wide buffer after a 400 x 300 configure";
  EXPECT_EQ(redrawn->BufferHeight, 450);
  EXPECT_EQ(redrawn->ViewportWidth, 400);
  EXPECT_EQ(redrawn->ViewportHeight, 300);
  EXPECT_TRUE(ShowsCheckerboard(*redrawn));

  // Changes the scale alone: the logical width stays 400 while the buffer grows from 600 to 800.
  compositor_.SetPreferredScale(240);
  redrawn = ClientUntil(client_, compositor_, [&](const SurfaceRecord& Record) {
    return Record.Id == id_ && Record.BufferWidth == 800;
  });
  ASSERT_TRUE(redrawn.has_value()) << "no 800 pixel wide buffer at scale 2";
  EXPECT_EQ(redrawn->ViewportWidth, 400);
}

TEST_F(TestCompositorTest, PopupIsPlacedByItsPositionerUnderItsParent) {
  // The offset (30, 20) and the size 64 x 48 come back in the client's popup configure; the
  // compositor's record is checked for the size and the parent.
  client_.ShowPopup(30, 20, 64, 48);
  const auto popup = ClientUntil(client_, compositor_, [](const SurfaceRecord& Record) {
    return Record.Role == SurfaceRole::Popup && Record.BufferWidth > 0;
  });
  ASSERT_TRUE(popup.has_value()) << "no popup committed a buffer";
  EXPECT_EQ(popup->ParentId, id_);
  EXPECT_EQ(popup->ConfiguredWidth, 64);
  EXPECT_EQ(popup->ConfiguredHeight, 48);
  EXPECT_EQ(popup->AckedSerial, popup->ConfiguredSerial);
  EXPECT_TRUE(ShowsCheckerboard(*popup));
  EXPECT_TRUE(ClientSaw("popup configure 30 20 64 48"));
}

TEST_F(TestCompositorTest, KeysGoToTheFocusedSurfaceWithTheKeymap) {
  // The names "a" and "Return" come from the keymap, so the client must have it before the keys
  // are sent.
  ASSERT_TRUE(ClientSaw("keymap"));
  ASSERT_TRUE(compositor_.KeyboardEnter(id_));
  // Keys are sent as Linux input codes, which the client logs unchanged: KEY_A is 30 and KEY_ENTER
  // is 28.
  ASSERT_TRUE(compositor_.Key(KEY_A, true));
  ASSERT_TRUE(compositor_.Key(KEY_A, false));
  ASSERT_TRUE(compositor_.Key(KEY_ENTER, true));
  EXPECT_TRUE(ClientSaw("key 30 a pressed"));
  EXPECT_TRUE(ClientSaw("key 30 a released"));
  EXPECT_TRUE(ClientSaw("key 28 Return pressed"));
}

TEST_F(TestCompositorTest, PointerEntersMovesAndClicks) {
  // The pointer enters first, since motion and buttons go to the surface it is on. Motion takes a
  // position, not a distance: the client sees 30 40, not 40 60.
  ASSERT_TRUE(compositor_.PointerEnter(id_, 10, 20));
  ASSERT_TRUE(compositor_.PointerMotion(30, 40));
  ASSERT_TRUE(compositor_.PointerButton(BTN_LEFT, true));
  EXPECT_TRUE(ClientSaw("enter 10 20"));
  EXPECT_TRUE(ClientSaw("motion 30 40"));
  // 272 is BTN_LEFT (0x110) in decimal.
  EXPECT_TRUE(ClientSaw("button 272 pressed"));
}

TEST_F(TestCompositorTest, InputForAGoneSurfaceIsRefused) {
  // The id is not that of the toplevel shown in SetUp; each call must say so by returning false.
  EXPECT_FALSE(compositor_.KeyboardEnter(id_ + 100));
  EXPECT_FALSE(compositor_.PointerEnter(id_ + 100, 1, 1));
  EXPECT_FALSE(compositor_.Configure(id_ + 100, 10, 10));
}

TEST_F(TestCompositorTest, PingsAreAnsweredAndCloseReachesTheClient) {
  // The client answers while it dispatches, so the ping runs beside it.
  std::atomic<bool> answered = false;
  // PingAll waits for the answers, so calling it on this thread would stop the dispatching that
  // sends them.
  std::thread ping([&] { answered = compositor_.PingAll(kTimeout); });
  client_.DispatchUntil([&] { return answered.load(); }, kTimeout);
  // Joined before the result is checked, as the thread writes to answered, a local of this test.
  // If no answer comes, both waits end at their timeouts and the check fails.
  ping.join();
  EXPECT_TRUE(answered);
  ASSERT_TRUE(compositor_.Close(id_));
  EXPECT_TRUE(ClientSaw("close"));
}

}  // namespace
