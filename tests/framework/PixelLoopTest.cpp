// The click's loop, one SetPixel per decoded pixel, built as the click builds it (split at the
// bitmap's bounds and vectorised where the compiler can): into bitmaps narrower, wider, shorter
// and taller than the picture, on every code path this CPU runs, it writes exactly the pixels
// that lie inside the bitmap and nothing beyond them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "framework/TBitmap.h"
#include "framework/TCanvas.h"
#include "framework/Windows.h"
#include "image/DecodeGreyImage.h"
#include "image/EncodeSampleFile.h"
#include "image/SampleMapping.h"

namespace vcl {
namespace {

constexpr COLORREF White = 0x00FFFFFF;

// A grey that differs from pixel to pixel and from row to row, and is never white, so a pixel
// written in the wrong place shows.
std::uint8_t GreyAt(int X, int Y) {
  return static_cast<std::uint8_t>((X * 7 + Y * 13) % 255);
}

using PixelLoop = void (*)(const std::uint8_t*, HDC);

template <typename Decode>
void Draw(Decode&& Rows, const std::uint8_t* Samples, HDC Dc) {
  auto pixel = [Dc](int x, int y, std::uint8_t grey) {
    SetPixel(Dc, x, y, image::GreyToColour(grey));
  };
  Rows(Samples, pixel);
}

std::vector<std::pair<std::string, PixelLoop>> PathsThisCpuRuns() {
  std::vector<std::pair<std::string, PixelLoop>> paths{
      {"sse2", [](const std::uint8_t* Samples, HDC Dc) {
         Draw([](auto* S, auto& P) { image::detail::DecodeRows(S, P); }, Samples, Dc);
       }}};
#ifdef IMAVIEW_DECODE_WIDE_VECTORS
  if (__builtin_cpu_supports("x86-64-v3")) {
    paths.emplace_back("avx2", [](const std::uint8_t* Samples, HDC Dc) {
      Draw([](auto* S, auto& P) { image::detail::DecodeRowsAvx2(S, P); }, Samples, Dc);
    });
  }
  if (__builtin_cpu_supports("x86-64-v4")) {
    paths.emplace_back("avx512", [](const std::uint8_t* Samples, HDC Dc) {
      Draw([](auto* S, auto& P) { image::detail::DecodeRowsAvx512(S, P); }, Samples, Dc);
    });
  }
#endif
  return paths;
}

TEST(PixelLoop, WritesExactlyThePixelsInsideTheBitmapOnEveryCodePath) {
  const std::vector<std::uint8_t> samples = image::EncodeSampleFile(
      [](int x, int y) { return static_cast<std::uint16_t>(GreyAt(x, y) << 4); });
  const std::pair<int, int> sizes[] = {{256, 256}, {100, 300}, {300, 100}, {255, 257},
                                       {257, 255}, {1, 1},     {3, 600}};
  for (const auto& [name, draw] : PathsThisCpuRuns()) {
    for (const auto& [width, height] : sizes) {
      SCOPED_TRACE(name + " " + std::to_string(width) + " x " + std::to_string(height));
      TBitmap bitmap;
      bitmap.SetSize(width, height);
      draw(samples.data(), bitmap.Canvas()->Handle());
      int wrong = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const bool drawn = x < image::ImageSide && y < image::ImageSide;
          const COLORREF expected = drawn ? image::GreyToColour(GreyAt(x, y)) : White;
          if (bitmap.Pixel(x, y) != expected && ++wrong <= 3) {
            ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << bitmap.Pixel(x, y)
                          << " instead of " << expected;
          }
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

}  // namespace
}  // namespace vcl
