#pragma once

#include <cstdint>

namespace image {

// The one input file, looked up in the current directory, never written.
inline constexpr const char* SampleFileName = "1.ima";

// Width and height of the picture, in pixels (one sample per pixel).
inline constexpr int ImageSide = 256;

// Size of one sample in the file, in bytes (high byte first).
inline constexpr int BytesPerSample = 2;

// Bytes the decoder consumes: one full picture of samples. Anything after them is ignored.
inline constexpr std::int32_t SampleBytes = ImageSide * ImageSide * BytesPerSample;

}  // namespace image
