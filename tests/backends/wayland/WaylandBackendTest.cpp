// The Wayland backend against the test compositor, which offers what no compositor here does:
// wp_fractional_scale_v1, and no frames of its own, so that libdecor draws them. The form shows
// a one-pixel checkerboard, where any resampling would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "TestCompositor.h"
#include "TestForm.h"
#include "backends/wayland/Backend.h"
#include "backends/wayland/Connection.h"
#include "framework/TApplicationScope.h"
#include "framework/TBitmap.h"
#include "framework/TPicture.h"
#include "runtime/Exception.h"

namespace {

using namespace std::chrono_literals;
using wltest::CompositorOptions;
using wltest::SurfaceRecord;
using wltest::SurfaceRole;

constexpr auto Bound = 10s;
constexpr std::uint32_t Green = 0x00FF00;  // the checkerboard's colours, none of the look's
constexpr std::uint32_t Magenta = 0xFF00FF;
constexpr int Side = 256;

std::uint32_t Checker(int X, int Y) {
  return (X + Y) % 2 == 0 ? Green : Magenta;
}

class WaylandBackendTest : public testing::Test {
 protected:
  void Start(const CompositorOptions& Options) {
    compositor_.emplace(Options);
    auto display = vcl::wayland::Connection::Open(compositor_->SocketPath());
    ASSERT_NE(display, nullptr);
    backend_.emplace(std::make_unique<vcl::wayland::Backend>(std::move(display)));
    app_.emplace();
    vcl::Application->CreateForm(form_);
    vcl::TBitmap checker;
    checker.SetSize(Side, Side);
    for (int y = 0; y < Side; ++y) {
      for (int x = 0; x < Side; ++x) checker.SetPixel(x, y, Checker(x, y));  // grey-free: RGB = BGR
    }
    form_->Image1->Picture()->Assign(&checker);
    form_->Show();
  }

  // Runs the program's loop until the form's latest commit satisfies Match.
  std::optional<SurfaceRecord> FormShows(const std::function<bool(const SurfaceRecord&)>& Match) {
    const auto deadline = std::chrono::steady_clock::now() + Bound;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto record = compositor_->WaitFor(
          [&](const SurfaceRecord& R) {
            return R.Role == SurfaceRole::Toplevel && !R.Destroyed && R.BufferWidth > 0 && Match(R);
          },
          0ms);
      if (record) return record;
      vcl::backend::Backend& backend = backend_->Get();
      const auto wake = backend.StartTimer(10ms, [] {});
      backend.WaitForEvents();
      backend.StopTimer(wake);
    }
    return std::nullopt;
  }

  // Whether the picture's part in view (Width x Height, inside the form's client area up to
  // Client) shows sample for pixel: its corner is the first pixel of the checkerboard's first
  // colour with the second to its right and below.
  static testing::AssertionResult OneToOne(const SurfaceRecord& R, int Width, int Height,
                                           vcl::backend::Point Client) {
    for (int y = 0; y + 1 < R.BufferHeight; ++y) {
      for (int x = 0; x + 1 < R.BufferWidth; ++x) {
        if ((R.Pixel(x, y) & 0xFFFFFF) != Green || (R.Pixel(x + 1, y) & 0xFFFFFF) != Magenta ||
            (R.Pixel(x, y + 1) & 0xFFFFFF) != Magenta)
          continue;
        // Up to the form's bars, where a scaled box reaches past the form's client area.
        const int width = std::min(Width, Client.x - x);
        const int height = std::min(Height, Client.y - y);
        for (int dy = 0; dy < height; ++dy) {
          for (int dx = 0; dx < width; ++dx) {
            if ((R.Pixel(x + dx, y + dy) & 0xFFFFFF) != Checker(dx, dy)) {
              return testing::AssertionFailure() << "sample (" << dx << ", " << dy << ") at ("
                                                 << x + dx << ", " << y + dy << ") differs";
            }
          }
        }
        return testing::AssertionSuccess();
      }
    }
    return testing::AssertionFailure() << "no checkerboard in the buffer";
  }

  // The part of the picture in view, in device pixels.
  int InViewWidth() const { return std::min(Side, form_->ScrollBox1->ClientWidth()); }
  int InViewHeight() const { return std::min(Side, form_->ScrollBox1->ClientHeight()); }
  vcl::backend::Point FormClient() const { return {form_->ClientWidth(), form_->ClientHeight()}; }

  std::optional<wltest::TestCompositor> compositor_;
  std::optional<vcl::backend::BackendScope> backend_;
  std::optional<vcl::TApplicationScope> app_;
  TTestForm* form_ = nullptr;
};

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

// A new scale while the error box is up lays the box out again, as it does the form: the same
// logical size, drawn at twice the device pixels (not the box of the first scale, shrunk).
class ErrorBoxScaleTest : public WaylandBackendTest,
                          public testing::WithParamInterface<FractionalCase> {};

TEST_P(ErrorBoxScaleTest, TheBoxFollowsScaleTwoWhileItIsUp) {
  CompositorOptions options;
  options.PreferredScale120 = GetParam().Scale120;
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

INSTANTIATE_TEST_SUITE_P(From, ErrorBoxScaleTest,
                         testing::Values(FractionalCase{120}, FractionalCase{180}),
                         [](const auto& Info) { return std::to_string(Info.param.Scale120); });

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
