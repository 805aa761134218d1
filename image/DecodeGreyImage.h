#pragma once

#include <cstdint>

#include "GreyImage.h"
#include "ImageConstants.h"
#include "SampleMapping.h"

namespace image {

// Raises an Exception naming the file and both sizes when Length holds less than
// one full picture, so a short file is refused before any pixel is produced.
void RequireFullPicture(std::int32_t Length);

// Hands every pixel to Pixel(x, y, grey) in file order: row 0 left to right, then
// row 1, down to row 255. Reads only the first SampleBytes bytes of Buffer.
template <typename PixelFunction>
void DecodeGreyImage(const std::uint8_t* Buffer, std::int32_t Length, PixelFunction&& Pixel) {
  RequireFullPicture(Length);
  const std::uint8_t* sample = Buffer;
  for (int y = 0; y < ImageSide; ++y) {
    for (int x = 0; x < ImageSide; ++x, sample += BytesPerSample) {
      Pixel(x, y, SampleToGrey(sample[0], sample[1]));
    }
  }
}

// The whole picture at once.
GreyImage DecodeGreyImage(const std::uint8_t* Buffer, std::int32_t Length);

}  // namespace image
