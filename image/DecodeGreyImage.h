#pragma once

#include <array>
#include <cstdint>

#include "GreyImage.h"
#include "ImageConstants.h"
#include "SampleMapping.h"

namespace image {

// Raises an Exception naming the file and both sizes when Length holds less than
// one full picture, so a short file is refused before any pixel is produced.
void RequireFullPicture(std::int32_t Length);

namespace detail {

// The pixel loop's end, ImageSide, hidden from GCC. A loop with a known trip count ends on
// "x != end", and GCC splits a loop at a bounds test in its body (x < width: the bitmap's
// SetPixel) only when it ends on "x < end"; split, the part inside the bounds vectorises.
[[gnu::always_inline]] inline int PixelLoopEnd() {
  int end = ImageSide;
#if defined(__GNUC__)
  asm("" : "+r"(end));
#endif
  return end;
}

// Each row's greys go through a local array first: nothing outside can point into it,
// so both short loops vectorise when Pixel is inlined, without any alias check.
// Always inlined, so each caller below compiles it for its own instruction set.
template <typename PixelFunction>
[[gnu::always_inline]] inline void DecodeRows(const std::uint8_t* Buffer, PixelFunction& Pixel) {
  constexpr int rowBytes = ImageSide * BytesPerSample;
  std::array<std::uint8_t, ImageSide> greys;
  const std::uint8_t* row = Buffer;
  const int end = PixelLoopEnd();
  for (int y = 0; y < ImageSide; ++y, row += rowBytes) {
    for (int x = 0; x < ImageSide; ++x) {
      greys[x] = SampleToGrey(row[x * BytesPerSample], row[x * BytesPerSample + 1]);
    }
    for (int x = 0; x < end; ++x) Pixel(x, y, greys[x]);
  }
}

// With SSE2 alone, filling 32-bit pixels takes about three times as long as copying
// them; AVX2 and AVX-512 builds of the loop are picked at run time where the CPU has
// them. (Not target_clones: GCC 12 lets no exception out of a cloned function.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define IMAVIEW_DECODE_WIDE_VECTORS 1

template <typename PixelFunction>
[[gnu::target("arch=x86-64-v4")]] void DecodeRowsAvx512(const std::uint8_t* Buffer,
                                                        PixelFunction& Pixel) {
  DecodeRows(Buffer, Pixel);
}

template <typename PixelFunction>
[[gnu::target("arch=x86-64-v3")]] void DecodeRowsAvx2(const std::uint8_t* Buffer,
                                                      PixelFunction& Pixel) {
  DecodeRows(Buffer, Pixel);
}
#endif

}  // namespace detail

// Hands every pixel to Pixel(x, y, grey) in file order: row 0 left to right, then
// row 1, down to row 255. Reads only the first SampleBytes bytes of Buffer.
template <typename PixelFunction>
void DecodeGreyImage(const std::uint8_t* Buffer, std::int32_t Length, PixelFunction&& Pixel) {
  RequireFullPicture(Length);
#ifdef IMAVIEW_DECODE_WIDE_VECTORS
  if (__builtin_cpu_supports("x86-64-v4")) return detail::DecodeRowsAvx512(Buffer, Pixel);
  if (__builtin_cpu_supports("x86-64-v3")) return detail::DecodeRowsAvx2(Buffer, Pixel);
#endif
  detail::DecodeRows(Buffer, Pixel);
}

// The whole picture at once.
GreyImage DecodeGreyImage(const std::uint8_t* Buffer, std::int32_t Length);

}  // namespace image
