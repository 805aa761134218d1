/*
 * Provides the length check made before any decoding, and the decoder that collects the pixels
 * into a GreyImage.
 */
#include "DecodeGreyImage.h"

#include <string>

#include "runtime/Exception.h"

namespace image {

void RequireFullPicture(std::int32_t Length) {
  // The limit is 256 * 256 * 2 = 131072 bytes; a longer file passes.
  if (Length >= SampleBytes) return;
  throw runtime::Exception(std::string(SampleFileName) + " holds " + std::to_string(Length) +
                           " bytes; a " + std::to_string(ImageSide) + " x " +
                           std::to_string(ImageSide) + " picture needs " +
                           std::to_string(SampleBytes));
}

GreyImage DecodeGreyImage(const std::uint8_t* Buffer, std::int32_t Length) {
  GreyImage picture;
  // The third argument selects the template overload, which checks Length first.
  DecodeGreyImage(Buffer, Length,
                  [&](int x, int y, std::uint8_t grey) { picture.Set(x, y, grey); });
  return picture;
}

}  // namespace image
