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

// The click's pixel function: one SetPixel per decoded pixel.
struct PutPixel {
  HDC dc;
  void operator()(int X, int Y, std::uint8_t Grey) const {
    SetPixel(dc, X, Y, image::GreyToColour(Grey));
  }
};

using PixelLoop = void (*)(const std::uint8_t*, HDC);

std::vector<std::pair<std::string, PixelLoop>> PathsThisCpuRuns() {
  std::vector<std::pair<std::string, PixelLoop>> paths{
      {"sse2", [](const std::uint8_t* Samples, HDC Dc) {
         PutPixel pixel{Dc};
         image::detail::DecodeRows(Samples, pixel);
       }}};
#ifdef IMAVIEW_DECODE_WIDE_VECTORS
  if (__builtin_cpu_supports("x86-64-v3")) {
    paths.emplace_back("avx2", [](const std::uint8_t* Samples, HDC Dc) {
      PutPixel pixel{Dc};
      image::detail::DecodeRowsAvx2(Samples, pixel);
    });
  }
  if (__builtin_cpu_supports("x86-64-v4")) {
    paths.emplace_back("avx512", [](const std::uint8_t* Samples, HDC Dc) {
      PutPixel pixel{Dc};
      image::detail::DecodeRowsAvx512(Samples, pixel);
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
