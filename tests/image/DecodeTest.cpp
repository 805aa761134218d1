/*
 * Pins down how two-byte samples become grey pixels, from the mapping of one sample up to whole
 * pictures. Synthetic files give each sample a value derived from its index, so a pixel's grey can
 * be checked against its position. The same pictures then test trailing bytes, the row loops for
 * different CPUs and the refusal of short files.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/DecodeGreyImage.h"
#include "image/EncodeSampleFile.h"
#include "image/ImageConstants.h"
#include "image/SampleMapping.h"
#include "runtime/Exception.h"

namespace {

using namespace image;

struct WorkedValue {
  std::uint8_t high, low, grey;
  std::uint32_t colour;
};

// The two bytes form a 16-bit number, high byte first; its low twelve bits divided by 16 are the
// grey. AB CD gives 0xBCD, then 0xBC, which is 188.
TEST(SampleMapping, WorkedValues) {
  const WorkedValue table[] = {
      {0x00, 0x00, 0, 0x000000},    {0x00, 0x0F, 0, 0x000000},
      {0x00, 0x10, 1, 0x010101},    {0x08, 0x00, 128, 0x808080},
      {0x0F, 0xFF, 255, 0xFFFFFF},  {0x10, 0x00, 0, 0x000000},  // wraps, not clamped
      {0x1F, 0xFF, 255, 0xFFFFFF},  {0xAB, 0xCD, 188, 0xBCBCBC},
      {0xFF, 0xFF, 255, 0xFFFFFF},
      {0x12, 0x34, 35, 0x232323},   {0x34, 0x12, 65, 0x414141},  // the first byte is the high one
  };
  for (const auto& v : table) {
    SCOPED_TRACE(testing::Message() << std::hex << int{v.high} << " " << int{v.low});
    EXPECT_EQ(SampleToGrey(v.high, v.low), v.grey);
    EXPECT_EQ(GreyToColour(v.grey), v.colour);
  }
}

TEST(SampleMapping, EveryGreyFillsTheThreeLowBytesAndLeavesTheTopOneZero) {
  // The counter is an int because a byte would wrap from 255 to 0 and the loop would not end.
  for (int g = 0; g <= 255; ++g) {
    const auto grey = static_cast<std::uint32_t>(g);
    EXPECT_EQ(GreyToColour(static_cast<std::uint8_t>(g)), grey | grey << 8 | grey << 16) << g;
  }
}

// Sample n of the picture holds n mod 4096, so every pixel's grey tells where it came from.
std::vector<std::uint8_t> Ramp(std::size_t Bytes) {
  std::vector<std::uint8_t> file(Bytes);
  // Stops before a lone last byte, which stays zero. Sample 300 is 0x012C, stored as 01 2C.
  for (std::size_t k = 0; k + 1 < Bytes; k += 2) {
    const auto n = static_cast<std::uint16_t>((k / 2) % 4096);
    file[k] = static_cast<std::uint8_t>(n >> 8);
    file[k + 1] = static_cast<std::uint8_t>(n & 0xFF);
  }
  return file;
}

TEST(DecodeGreyImage, PixelsArriveInFileOrder) {
  const auto file = Ramp(SampleBytes);
  int expected = 0;
  bool inOrder = true;
  DecodeGreyImage(file.data(), SampleBytes, [&](int x, int y, std::uint8_t grey) {
    // Pixel 300 must arrive as x 44, y 1 with grey 300 / 16 = 18. The flag stays false after a
    // first mismatch, giving one failure instead of thousands.
    inOrder = inOrder && x == expected % ImageSide && y == expected / ImageSide &&
              grey == ((expected % 4096) >> 4);
    ++expected;
  });
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(expected, ImageSide * ImageSide);
}

TEST(DecodeGreyImage, LastSampleLandsBottomRightAndTrailingBytesAreIgnored) {
  auto exact = Ramp(SampleBytes);
  exact[SampleBytes - 2] = 0x0F;  // 4095: white
  exact[SampleBytes - 1] = 0xFF;
  auto longer = exact;
  // The added bytes would decode to grey 165 (0xA5A / 16), so reading the tail in place of the
  // picture would show up in the comparison.
  longer.resize(SampleBytes + 1000, 0x5A);

  const GreyImage a = DecodeGreyImage(exact.data(), static_cast<std::int32_t>(exact.size()));
  const GreyImage b = DecodeGreyImage(longer.data(), static_cast<std::int32_t>(longer.size()));
  EXPECT_EQ(a.At(ImageSide - 1, ImageSide - 1), 255);
  EXPECT_EQ(a.At(ImageSide - 2, ImageSide - 1), ((ImageSide * ImageSide - 2) % 4096) >> 4);
  // The first pixel of the second row is sample 256, hence grey 16; swapped coordinates would read
  // sample 1 and give 0.
  EXPECT_EQ(a.At(0, 1), (ImageSide % 4096) >> 4);
  for (int y = 0; y < ImageSide; ++y)
    for (int x = 0; x < ImageSide; ++x) ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
}

// Each decoding loop the build has and this CPU can run, on a picture whose samples are all
// 65536 values in order, against the one-sample mapping.
TEST(DecodeGreyImage, EveryRowLoopTheCpuRunsMapsEverySampleValueAlike) {
  // With exactly 65536 pixels, the index fits 16 bits and covers each value once.
  static_assert(ImageSide * ImageSide == 65536);
  const std::vector<std::uint8_t> file = image::EncodeSampleFile(
      [](int x, int y) { return static_cast<std::uint16_t>(y * ImageSide + x); });
  const auto check = [&](const char* Variant, auto Decode) {
    SCOPED_TRACE(Variant);
    int pixels = 0;
    int wrong = 0;
    auto pixel = [&](int x, int y, std::uint8_t grey) {
      const int n = y * ImageSide + x;
      // Position and grey are checked together: a loop that maps values correctly but emits pixels
      // out of order still counts as wrong.
      if (n != pixels || grey != SampleToGrey(static_cast<std::uint8_t>(n >> 8),
                                              static_cast<std::uint8_t>(n & 0xFF))) {
        ++wrong;
      }
      ++pixels;
    };
    Decode(file.data(), pixel);
    EXPECT_EQ(pixels, 65536);
    EXPECT_EQ(wrong, 0);
  };
  check("portable",
        [](const std::uint8_t* Buffer, auto& Pixel) { detail::DecodeRows(Buffer, Pixel); });
#ifdef IMAVIEW_DECODE_WIDE_VECTORS
  // Asked at run time, since a CPU without these instructions would stop the process on the first
  // one.
  if (__builtin_cpu_supports("x86-64-v3")) {
    check("AVX2",
          [](const std::uint8_t* Buffer, auto& Pixel) { detail::DecodeRowsAvx2(Buffer, Pixel); });
  }
  if (__builtin_cpu_supports("x86-64-v4")) {
    check("AVX-512",
          [](const std::uint8_t* Buffer, auto& Pixel) { detail::DecodeRowsAvx512(Buffer, Pixel); });
  }
#endif
}

TEST(DecodeGreyImage, ShortFilesAreRefusedBeforeAnyPixel) {
  // The last length is one byte short of a full picture, the closest a file can come and still be
  // refused.
  for (const std::int32_t length : {0, 1, 1000, SampleBytes - 1}) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> file(static_cast<std::size_t>(length));
    int pixels = 0;
    try {
      DecodeGreyImage(file.data(), length, [&](int, int, std::uint8_t) { ++pixels; });
      ADD_FAILURE() << "decoded";
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.Message(), "1.ima holds " + std::to_string(length) +
                                 " bytes; a 256 x 256 picture needs 131072");
    }
    EXPECT_EQ(pixels, 0);
    // The overload that returns a picture must refuse the same lengths.
    EXPECT_THROW(DecodeGreyImage(file.data(), length), runtime::Exception);
  }
}

}  // namespace
