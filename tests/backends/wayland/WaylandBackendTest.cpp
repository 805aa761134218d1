// The Wayland backend in the test compositor: the buffer at fractional and integer scales, one
// sample to one device pixel, buffers held across a large frame, and libdecor's frame.
#include "WaylandBackendFixture.h"

#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/Exception.h"

namespace wayland_backend_test {
namespace {

// Each scale with the preferred scale sent at once, and sent as sway sends it: only once the
// form has drawn its first buffer, at the outputs' integer scale (2 at any fractional one), in
// the size sway tiles it at.
struct FractionalCase {
  std::uint32_t Scale120;
  bool AtEnter;
};

class FractionalScaleTest : public WaylandBackendTest,
                            public testing::WithParamInterface<FractionalCase> {};

TEST_P(FractionalScaleTest, BufferIsExactlyTheDestinationTimesTheScaleOneSamplePerPixel) {
  const std::uint32_t scale120 = GetParam().Scale120;
  CompositorOptions options;
  options.PreferredScale120 = scale120;
  options.HoldBuffers = true;
  if (GetParam().AtEnter) {
    options.PreferredScaleAtEnter = true;
    options.OutputScale = 2;
    options.ToplevelWidth = 501;
    options.ToplevelHeight = 381;
  }
  Start(options);
  const auto shown = FormShows([&](const SurfaceRecord& R) { return AtScale(R, scale120); });
  ASSERT_TRUE(shown) << "no buffer drawn for the scale";
  EXPECT_TRUE(Exact(*shown, scale120));
  EXPECT_EQ(shown->BufferScale, 1) << "the viewport scales, not the buffer";
  EXPECT_EQ(shown->Title, "Test form");
  EXPECT_TRUE(OneToOne(*shown, InViewWidth(), InViewHeight(), FormClient()));

  // A size the compositor assigns (tiled, maximised): the largest exact one not above it, and
  // the core lays the form out at its device size. libdecor's title bar takes its part of the
  // height: the window's geometry holds both.
  const int step = 120 / std::gcd(static_cast<int>(scale120), 120);
  ASSERT_TRUE(compositor_->Configure(shown->Id, 401, 301));
  const auto assigned = FormShows([&](const SurfaceRecord& R) {
    return R.ViewportWidth > 401 - step && R.ViewportWidth <= 401;
  });
  ASSERT_TRUE(assigned) << "not drawn at the assigned size";
  const int title = assigned->GeometryHeight - assigned->ViewportHeight;
  EXPECT_EQ(assigned->ViewportWidth, 401 / step * step);
  EXPECT_EQ(assigned->ViewportHeight, (301 - title) / step * step);
  EXPECT_TRUE(Exact(*assigned, scale120));
  EXPECT_EQ(FormClient().x, assigned->BufferWidth);
  EXPECT_EQ(FormClient().y, assigned->BufferHeight);
  EXPECT_TRUE(OneToOne(*assigned, InViewWidth(), InViewHeight(), FormClient()));
  EXPECT_EQ(assigned->DamageOutsideBuffer, 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, FractionalScaleTest,
                         testing::Values(FractionalCase{150, false}, FractionalCase{180, false},
                                         FractionalCase{210, false}, FractionalCase{150, true},
                                         FractionalCase{180, true}, FractionalCase{210, true}),
                         [](const auto& Info) {
                           return std::to_string(Info.param.Scale120) +
                                  (Info.param.AtEnter ? "AtEnter" : "");
                         });

TEST_F(WaylandBackendTest, ANewScaleWhileShownDrawsAgainAtIt) {
  Start({});
  ASSERT_TRUE(FormShows([](const SurfaceRecord& R) { return R.ViewportWidth > 0; }));
  compositor_->SetPreferredScale(240);
  const auto shown =
      FormShows([](const SurfaceRecord& R) { return R.BufferWidth == 2 * R.ViewportWidth; });
  ASSERT_TRUE(shown) << "not drawn again at scale 2";
  EXPECT_TRUE(OneToOne(*shown, InViewWidth(), InViewHeight(), FormClient()));
}

// A new scale while the error box is up lays the box out again, as it does the form: the same
// logical size, drawn at twice the device pixels (not the box of the first scale, shrunk).
class ErrorBoxScaleTest : public WaylandBackendTest,
                          public testing::WithParamInterface<std::uint32_t> {};

TEST_P(ErrorBoxScaleTest, TheBoxFollowsScaleTwoWhileItIsUp) {
  CompositorOptions options;
  options.PreferredScale120 = GetParam();
  Start(options);
  ASSERT_TRUE(FormShows([](const SurfaceRecord& R) { return R.ViewportWidth > 0; }));
  const std::string title = vcl::Application->Title();
  const auto box = [&](const std::function<bool(const SurfaceRecord&)>& Match) {
    return compositor_->WaitFor(
        [&](const SurfaceRecord& R) {
          return R.Role == SurfaceRole::Toplevel && !R.Destroyed && R.Title == title &&
                 R.BufferWidth > 0 && Match(R);
        },
        0ms);
  };
  std::optional<SurfaceRecord> atOne;
  std::optional<SurfaceRecord> atTwo;
  const auto deadline = std::chrono::steady_clock::now() + Bound;
  vcl::backend::Backend& backend = backend_->Get();
  // In the box's own loop, until the box has drawn at both scales; then its frame closes it.
  std::function<void()> watch = [&] {
    if (!atOne) {
      atOne = box([](const SurfaceRecord& R) { return R.ViewportWidth > 0; });
      if (atOne) compositor_->SetPreferredScale(240);
    } else if (!atTwo) {
      atTwo = box([](const SurfaceRecord& R) { return R.BufferWidth == 2 * R.ViewportWidth; });
    }
    if (atTwo) {
      compositor_->Close(atTwo->Id);
      return;
    }
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("no box drawn");
    backend.StartTimer(10ms, watch);
  };
  backend.StartTimer(10ms, watch);
  const runtime::Exception error("Cannot open file 1.ima.");
  try {
    vcl::Application->ShowException(&error);
  } catch (const std::runtime_error& E) {
    ADD_FAILURE() << E.what() << (atOne ? " at scale 2" : " at scale 1");
  }
  ASSERT_TRUE(atOne && atTwo);
  EXPECT_NEAR(atTwo->ViewportWidth, atOne->ViewportWidth, 0.1 * atOne->ViewportWidth)
      << "the box keeps its logical width";
  EXPECT_NEAR(atTwo->ViewportHeight, atOne->ViewportHeight, 0.1 * atOne->ViewportHeight)
      << "and height";
}

INSTANTIATE_TEST_SUITE_P(From, ErrorBoxScaleTest, testing::Values(120U, 180U),
                         [](const auto& Info) { return std::to_string(Info.param); });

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
