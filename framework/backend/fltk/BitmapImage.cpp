#include "framework/backend/fltk/BitmapImage.h"

#include <algorithm>
#include <cstring>

#include "framework/Windows.h"

namespace vcl::backend {
namespace {

constexpr std::uint32_t White = ToDisplayPixel(0x00FFFFFFu);
constexpr std::size_t FirstWhites = 16;  // pixels written one by one before the block copies

// Each block copy doubles the white run: memcpy is far faster than a loop of 32-bit stores.
void FillWhite(std::uint32_t* Pixels, std::size_t Count) {
  std::size_t done = std::min(Count, FirstWhites);
  std::fill_n(Pixels, done, White);
  while (done < Count) {
    const std::size_t block = std::min(done, Count - done);
    std::memcpy(Pixels + done, Pixels, block * sizeof(std::uint32_t));
    done += block;
  }
}

}  // namespace

BitmapImage::BitmapImage(int Width, int Height)
    : width_(Width),
      height_(Height),
      pixels_(std::make_unique_for_overwrite<std::uint32_t[]>(Count())) {
  FillWhite(pixels_.get(), Count());
}

BitmapImage::BitmapImage(const BitmapImage& Other)
    : width_(Other.width_),
      height_(Other.height_),
      pixels_(std::make_unique_for_overwrite<std::uint32_t[]>(Count())) {
  std::memcpy(pixels_.get(), Other.pixels_.get(), Count() * sizeof(std::uint32_t));
}

}  // namespace vcl::backend
