// Decoding one picture into 32-bit pixels, against a plain copy of the same output size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "image/DecodeGreyImage.h"

namespace {

using image::ImageSide;

constexpr std::size_t PixelCount = ImageSide * ImageSide;
// 256 x 256 pixels of four bytes each.
constexpr std::size_t PixelBytes = PixelCount * sizeof(std::uint32_t);  // 262,144

// Any bytes will do: the decoder has no branch that depends on them.
std::vector<std::uint8_t> MakeSamples() {
  std::vector<std::uint8_t> samples(image::SampleBytes);
  // The cast keeps the low byte: i = 40 gives 283, stored as 27.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return samples;
}

// The buffers are made before the loop, so just the decoding is timed.
void BM_DecodeGreyImage(benchmark::State& state) {
  const std::vector<std::uint8_t> samples = MakeSamples();
  std::vector<std::uint32_t> pixels(PixelCount);
  std::uint32_t* out = pixels.data();
  for (auto _ : state) {
    image::DecodeGreyImage(samples.data(), image::SampleBytes,
                           [out](int x, int y, std::uint8_t grey) {
                             // Rows lie one after another: x = 3, y = 2 lands at index 515.
                             out[y * ImageSide + x] = image::GreyToColour(grey);
                           });
    // These two make the compiler treat the pixels as read, so it cannot drop the writes.
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  // Counts output bytes, not the samples read, so the rate compares directly with the copy's.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PixelBytes));
}
BENCHMARK(BM_DecodeGreyImage);

// Both vectors are filled on construction, so their memory has been touched before the first timed
// copy.
void BM_CopyBaseline(benchmark::State& state) {
  const std::vector<std::uint8_t> source(PixelBytes, 0x5A);
  std::vector<std::uint8_t> target(PixelBytes);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), PixelBytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * PixelBytes));
}
BENCHMARK(BM_CopyBaseline);

}  // namespace
