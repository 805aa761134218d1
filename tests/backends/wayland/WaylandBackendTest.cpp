// The Wayland backend in the test compositor: the buffer at fractional and integer scales, one
// sample to one device pixel, buffers held across a large frame, and libdecor's frame.
#include "WaylandBackendFixture.h"

#include <string>

namespace wayland_backend_test {
namespace {

struct FractionalCase {
  std::uint32_t Scale120;
};

class FractionalScaleTest : public WaylandBackendTest,
                            public testing::WithParamInterface<FractionalCase> {};

TEST_P(FractionalScaleTest, BufferHasTheScaledSizeAndThePictureOneSamplePerPixel) {
  CompositorOptions options;
  options.PreferredScale120 = GetParam().Scale120;
  Start(options);
  const double scale = GetParam().Scale120 / 120.0;
  const auto shown = FormShows([&](const SurfaceRecord& R) {
    return R.ViewportWidth > 0 &&
           R.BufferWidth == static_cast<int>(std::lround(R.ViewportWidth * scale));
  });
  ASSERT_TRUE(shown) << "no buffer drawn for the scale";
  EXPECT_EQ(shown->BufferHeight, static_cast<int>(std::lround(shown->ViewportHeight * scale)));
  EXPECT_EQ(shown->BufferScale, 1) << "the viewport scales, not the buffer";
  EXPECT_EQ(shown->Title, "Test form");
  EXPECT_TRUE(OneToOne(*shown, InViewWidth(), InViewHeight(), FormClient()));
}

INSTANTIATE_TEST_SUITE_P(Scales, FractionalScaleTest,
                         testing::Values(FractionalCase{180}, FractionalCase{150}),
                         [](const auto& Info) { return std::to_string(Info.param.Scale120); });

TEST_F(WaylandBackendTest, ANewScaleWhileShownDrawsAgainAtIt) {
  Start({});
  ASSERT_TRUE(FormShows([](const SurfaceRecord& R) { return R.ViewportWidth > 0; }));
  compositor_->SetPreferredScale(240);
  const auto shown =
      FormShows([](const SurfaceRecord& R) { return R.BufferWidth == 2 * R.ViewportWidth; });
  ASSERT_TRUE(shown) << "not drawn again at scale 2";
  EXPECT_TRUE(OneToOne(*shown, InViewWidth(), InViewHeight(), FormClient()));
}

TEST_F(WaylandBackendTest, WithoutFractionalScaleTheBufferTakesTheOutputsIntegerScale) {
  CompositorOptions options;
  options.FractionalScale = false;
  options.OutputScale = 2;
  Start(options);
  const auto shown = FormShows([](const SurfaceRecord& R) { return R.BufferScale == 2; });
  ASSERT_TRUE(shown) << "no buffer at scale 2";
  EXPECT_EQ(shown->BufferWidth % 2, 0);
  EXPECT_EQ(shown->ViewportWidth, -1) << "no viewport";
  EXPECT_TRUE(OneToOne(*shown, InViewWidth(), InViewHeight(), FormClient()));
}

// A compositor that holds the buffer it shows has the form draw in turns into two buffers, each
// of its own size. One frame at a much larger size (fullscreen, say) and back leaves the smaller
// buffer to come back for the next frame: what it missed of the large frame is drawn into it,
// and must be only what lies inside it.
TEST_F(WaylandBackendTest, ASmallerBufferBackAfterALargeFrameIsDrawnWithinItself) {
  CompositorOptions options;
  options.HoldBuffers = true;
  Start(options);
  const auto small = FormShows([](const SurfaceRecord& R) { return R.ViewportWidth > 0; });
  ASSERT_TRUE(small);
  ASSERT_GT(small->GeometryWidth, 0) << "no window geometry to configure back to";
  // A second frame at this size, so that both buffers are made at it.
  form_->Invalidate();
  ASSERT_TRUE(FormShows([&](const SurfaceRecord& R) { return R.Commits > small->Commits; }));

  ASSERT_TRUE(compositor_->Configure(small->Id, options.OutputWidth, options.OutputHeight));
  const auto large =
      FormShows([&](const SurfaceRecord& R) { return R.BufferWidth > 2 * small->BufferWidth; });
  ASSERT_TRUE(large) << "no frame at the output's size";

  ASSERT_TRUE(compositor_->Configure(small->Id, small->GeometryWidth, small->GeometryHeight));
  auto back = FormShows([&](const SurfaceRecord& R) {
    return R.Commits > large->Commits && R.BufferWidth == small->BufferWidth;
  });
  ASSERT_TRUE(back) << "not drawn again at the first size";
  EXPECT_EQ(back->BufferHeight, small->BufferHeight);
  EXPECT_TRUE(OneToOne(*back, InViewWidth(), InViewHeight(), FormClient()));
  // Whole repaints, so that each buffer comes round again at the first size.
  for (int repaint = 0; repaint < 2; ++repaint) {
    const int commits = back->Commits;
    form_->Invalidate();
    back = FormShows([&](const SurfaceRecord& R) { return R.Commits > commits; });
    ASSERT_TRUE(back) << "repaint " << repaint << " not drawn";
    EXPECT_EQ(back->BufferWidth, small->BufferWidth);
    EXPECT_EQ(back->BufferHeight, small->BufferHeight);
    EXPECT_TRUE(OneToOne(*back, InViewWidth(), InViewHeight(), FormClient()));
  }
  EXPECT_EQ(back->DamageOutsideBuffer, 0);
}

TEST_F(WaylandBackendTest, LibdecorFramesTheFormWhereTheCompositorDrawsNoFrames) {
  Start({});
  const auto shown = FormShows([](const SurfaceRecord&) { return true; });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(compositor_->WaitUntil(
      [&](const std::vector<SurfaceRecord>& All) {
        for (const SurfaceRecord& R : All) {
          if (R.Role == SurfaceRole::Subsurface && R.ParentId == shown->Id && R.BufferWidth > 0)
            return true;
        }
        return false;
      },
      Bound))
      << "libdecor's frame drew nothing around the form";
}

}  // namespace
}  // namespace wayland_backend_test
