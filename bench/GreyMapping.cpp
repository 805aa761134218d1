/*
 * Turns big-endian 16-bit samples into grey pixels, with one loop body built for three instruction
 * sets. The CPU is not checked here, so the caller must pass a path it can run.
 */
#include "bench/GreyMapping.h"

#include <cstddef>

#include "image/ImageConstants.h"

namespace bench {
namespace {

constexpr std::size_t PixelCount = static_cast<std::size_t>(image::ImageSide) * image::ImageSide;

// Must be inlined: that way the loop is compiled with each caller's target instructions.
[[gnu::always_inline]] inline void Map(const std::uint8_t* Samples, std::uint32_t* Pixels) {
  for (std::size_t i = 0; i < PixelCount; ++i) {
    const unsigned sample = static_cast<unsigned>(Samples[2 * i] << 8 | Samples[2 * i + 1]);
    // Bytes 08 00 form 0x0800; shifted and masked that is 0x80, so the pixel becomes 0x00808080.
    const std::uint32_t grey = (sample >> 4) & 0xFF;
    Pixels[i] = grey << 16 | grey << 8 | grey;
  }
}

[[gnu::target("arch=x86-64-v4")]] void MapAvx512(const std::uint8_t* Samples,
                                                 std::uint32_t* Pixels) {
  Map(Samples, Pixels);
}

[[gnu::target("arch=x86-64-v3")]] void MapAvx2(const std::uint8_t* Samples, std::uint32_t* Pixels) {
  Map(Samples, Pixels);
}

void MapSse2(const std::uint8_t* Samples, std::uint32_t* Pixels) {
  Map(Samples, Pixels);
}

}  // namespace

void MapGreys(CodePath Path, const std::uint8_t* Samples, std::uint32_t* Pixels) {
  switch (Path) {
    case CodePath::Avx512:
      MapAvx512(Samples, Pixels);
      break;
    case CodePath::Avx2:
      MapAvx2(Samples, Pixels);
      break;
    case CodePath::Sse2:
      MapSse2(Samples, Pixels);
      break;
  }
}

}  // namespace bench
