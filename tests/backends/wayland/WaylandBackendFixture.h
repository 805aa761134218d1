#pragma once

// The Wayland backend against the test compositor, which offers what no compositor here does:
// wp_fractional_scale_v1, the orders newer compositors send things in, and no frames of its
// own, so that libdecor draws them. The form shows a one-pixel checkerboard, where any
// resampling would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "TestCompositor.h"
#include "TestForm.h"
#include "backends/wayland/Backend.h"
#include "backends/wayland/Connection.h"
#include "framework/TApplicationScope.h"
#include "framework/TBitmap.h"
#include "framework/TPicture.h"

namespace wayland_backend_test {

using namespace std::chrono_literals;
using wltest::CompositorOptions;
using wltest::SurfaceRecord;
using wltest::SurfaceRole;

constexpr auto Bound = 10s;
constexpr std::uint32_t Green = 0x00FF00;  // the checkerboard's colours, none of the look's
constexpr std::uint32_t Magenta = 0xFF00FF;
constexpr int Side = 256;

inline std::uint32_t Checker(int X, int Y) {
  return (X + Y) % 2 == 0 ? Green : Magenta;
}

class WaylandBackendTest : public testing::Test {
 protected:
  // A lost display ends the program with exit code 0: inside a test that is a failure.
  static void SetUpTestSuite() {
    static const bool guarded =
        std::atexit([] {
          if (!running_) return;
          std::fputs("the program ended during the test (a lost display?)\n", stderr);
          std::_Exit(1);
        }) == 0;
    (void)guarded;
  }
  void SetUp() override { running_ = true; }
  void TearDown() override { running_ = false; }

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

  // Whether a buffer is drawn for the scale: within a pixel of the destination times it.
  static bool AtScale(const SurfaceRecord& R, std::uint32_t Scale120) {
    const auto off = [&](int Buffer, int Destination) {
      return std::abs(std::int64_t{Buffer} * 120 - std::int64_t{Destination} * Scale120);
    };
    return R.ViewportWidth > 0 && off(R.BufferWidth, R.ViewportWidth) <= 120 &&
           off(R.BufferHeight, R.ViewportHeight) <= 120;
  }
  // Whether the buffer is exactly the destination times the scale, as one sample on one device
  // pixel needs: a half pixel either way and the compositor resamples.
  static testing::AssertionResult Exact(const SurfaceRecord& R, std::uint32_t Scale120) {
    if (std::int64_t{R.BufferWidth} * 120 == std::int64_t{R.ViewportWidth} * Scale120 &&
        std::int64_t{R.BufferHeight} * 120 == std::int64_t{R.ViewportHeight} * Scale120) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "buffer " << R.BufferWidth << " x " << R.BufferHeight << " for a destination of "
           << R.ViewportWidth << " x " << R.ViewportHeight << " at " << Scale120 << "/120";
  }

  // The part of the picture in view, in device pixels.
  int InViewWidth() const { return std::min(Side, form_->ScrollBox1->ClientWidth()); }
  int InViewHeight() const { return std::min(Side, form_->ScrollBox1->ClientHeight()); }
  vcl::backend::Point FormClient() const { return {form_->ClientWidth(), form_->ClientHeight()}; }

  // Runs the program's loop for about Time.
  void Pump(std::chrono::milliseconds Time) {
    const auto end = std::chrono::steady_clock::now() + Time;
    vcl::backend::Backend& backend = backend_->Get();
    while (std::chrono::steady_clock::now() < end) {
      const auto wake = backend.StartTimer(10ms, [] {});
      backend.WaitForEvents();
      backend.StopTimer(wake);
    }
  }

  static inline bool running_ = false;
  std::optional<wltest::TestCompositor> compositor_;
  std::optional<vcl::backend::BackendScope> backend_;
  std::optional<vcl::TApplicationScope> app_;
  TTestForm* form_ = nullptr;
};

}  // namespace wayland_backend_test
