// The Wayland backend in the test compositor when sizes and scales change as real compositors
// change them: a scale dropped while shown, configures read together, a shrink while frame
// callbacks are held, and a size no buffer holds. No commit may damage past its buffer (where
// the program's own writes went), and the picture stays one sample to one device pixel.
#include <string>
#include <vector>

#include "WaylandBackendFixture.h"

namespace wayland_backend_test {
namespace {

// Tiled in sway: the compositor's size, in logical pixels.
constexpr int TiledWidth = 500;
constexpr int TiledHeight = 380;

// The form tiled at a scale, then the scale dropped: through wp_fractional_scale_v1 (sway 1.8
// and later) or the output's integer scale (sway 1.7).
struct ScaleDrop {
  bool Fractional;
  int From;
  int To;
};

class ScaleDropTest : public WaylandBackendTest, public testing::WithParamInterface<ScaleDrop> {
 protected:
  // Whether the form's buffer is drawn at Scale for the tiled size.
  bool TiledAt(const SurfaceRecord& R, int Scale) const {
    if (GetParam().Fractional) {
      return R.ViewportWidth == TiledWidth && R.BufferWidth == TiledWidth * Scale &&
             R.BufferHeight == TiledHeight * Scale;
    }
    return R.BufferScale == Scale && R.BufferWidth == TiledWidth * Scale &&
           R.BufferHeight == TiledHeight * Scale;
  }
};

TEST_P(ScaleDropTest, TheFormIsDrawnAgainWithinItsSmallerBuffer) {
  const ScaleDrop drop = GetParam();
  CompositorOptions options;
  options.HoldBuffers = true;
  options.ToplevelWidth = TiledWidth;
  options.ToplevelHeight = TiledHeight;
  options.FractionalScale = drop.Fractional;
  if (drop.Fractional) {
    options.PreferredScale120 = static_cast<std::uint32_t>(drop.From * 120);
  } else {
    options.OutputScale = drop.From;
  }
  Start(options);
  const auto large = FormShows([&](const SurfaceRecord& R) { return TiledAt(R, drop.From); });
  ASSERT_TRUE(large) << "not drawn at scale " << drop.From;

  if (drop.Fractional) {
    compositor_->SetPreferredScale(static_cast<std::uint32_t>(drop.To * 120));
  } else {
    compositor_->SetOutputScale(drop.To);
  }
  const auto small = FormShows([&](const SurfaceRecord& R) { return TiledAt(R, drop.To); });
  ASSERT_TRUE(small) << "not drawn again at scale " << drop.To;
  EXPECT_EQ(FormClient().x, small->BufferWidth);
  EXPECT_EQ(FormClient().y, small->BufferHeight);
  EXPECT_TRUE(OneToOne(*small, InViewWidth(), InViewHeight(), FormClient()));
  EXPECT_EQ(small->DamageOutsideBuffer, 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, ScaleDropTest,
                         testing::Values(ScaleDrop{true, 2, 1}, ScaleDrop{true, 3, 1},
                                         ScaleDrop{false, 2, 1}, ScaleDrop{false, 3, 1}),
                         [](const auto& Info) {
                           return std::string(Info.param.Fractional ? "Fractional" : "Output") +
                                  std::to_string(Info.param.From) + "To" +
                                  std::to_string(Info.param.To);
                         });

// Sizes the compositor sends while the form is shown at 1.5: several in one read (sway's
// resizes while a key repeats), or one by one while it holds the frame callbacks, so that
// the form cannot draw the larger ones before the smallest comes.
struct Resizes {
  std::string Name;
  bool HoldFrames;
  std::vector<wltest::TestCompositor::Size> Sizes;
};

class ResizeTest : public WaylandBackendTest, public testing::WithParamInterface<Resizes> {};

TEST_P(ResizeTest, TheLastSizeIsDrawnWithinItsBuffer) {
  CompositorOptions options;
  options.HoldBuffers = true;
  Start(options);
  const auto shown = FormShows([](const SurfaceRecord& R) { return R.ViewportWidth > 0; });
  ASSERT_TRUE(shown);
  const Resizes& resizes = GetParam();
  if (resizes.HoldFrames) {
    compositor_->HoldFrames(true);
    for (const auto& size : resizes.Sizes) {
      ASSERT_TRUE(compositor_->Configure(shown->Id, size.Width, size.Height));
      Pump(100ms);
    }
    compositor_->HoldFrames(false);
  } else {
    ASSERT_TRUE(compositor_->ConfigureInOneGo(shown->Id, resizes.Sizes));
  }
  const auto last = resizes.Sizes.back();
  const auto drawn = FormShows([&](const SurfaceRecord& R) {
    return R.ViewportWidth == last.Width && R.BufferWidth == last.Width * 3 / 2 &&
           R.BufferHeight == R.ViewportHeight * 3 / 2;
  });
  ASSERT_TRUE(drawn) << "not drawn at the last size";
  EXPECT_EQ(drawn->DamageOutsideBuffer, 0);
  EXPECT_TRUE(OneToOne(*drawn, InViewWidth(), InViewHeight(), FormClient()));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ResizeTest,
    testing::Values(Resizes{"TwoInOneRead", false, {{900, 700}, {300, 250}}},
                    Resizes{
                        "ManyInOneRead", false, {{800, 600}, {200, 160}, {800, 600}, {300, 250}}},
                    Resizes{"ShrinkWhileFramesHeld", true, {{900, 700}, {600, 500}, {300, 250}}}),
    [](const auto& Info) { return Info.param.Name; });

// sway with no largest floating size, at scale 3, resized to 10000 x 8000: 2.7 GiB of pixels,
// past the 2 GiB a wl_shm pool can be. The program says so and keeps its size.
TEST_F(WaylandBackendTest, ABufferPastTwoGiBIsRefusedAndTheWindowKeepsItsSize) {
  CompositorOptions options;
  options.PreferredScale120 = 360;
  options.HoldBuffers = true;
  Start(options);
  const auto shown = FormShows([](const SurfaceRecord& R) { return R.ViewportWidth > 0; });
  ASSERT_TRUE(shown);
  const vcl::backend::Point client = FormClient();

  testing::internal::CaptureStderr();
  ASSERT_TRUE(compositor_->Configure(shown->Id, 10000, 8000));
  const auto answered = FormShows([&](const SurfaceRecord& R) {
    return R.AckedSerial == R.ConfiguredSerial && R.Commits > shown->Commits;
  });
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(answered) << "the configure was not answered";
  // 10000 x 8000 less libdecor's title bar.
  EXPECT_NE(said.find("imaview: a window of 30000 x "), std::string::npos) << said;
  EXPECT_NE(
      said.find(" pixels needs 2.7 GiB, more than a Wayland buffer holds (2 GiB); it stays " +
                std::to_string(shown->BufferWidth) + " x " + std::to_string(shown->BufferHeight)),
      std::string::npos)
      << said;

  form_->Invalidate();
  const auto again =
      FormShows([&](const SurfaceRecord& R) { return R.Commits > answered->Commits; });
  ASSERT_TRUE(again);
  EXPECT_EQ(again->BufferWidth, shown->BufferWidth);
  EXPECT_EQ(again->BufferHeight, shown->BufferHeight);
  EXPECT_EQ(FormClient().x, client.x);
  EXPECT_EQ(FormClient().y, client.y);
  EXPECT_EQ(again->DamageOutsideBuffer, 0);
}

}  // namespace
}  // namespace wayland_backend_test
