// The pixels of a bitmap where there is no GDI: plain memory, which the stand-in's SetPixel
// writes through the canvas's context.
#include <algorithm>
#include <cstring>

#include "framework/BitmapImage.h"
#include "framework/DisplayPixel.h"

namespace vcl {

namespace detail {
const HDC__ NoContext{};
}

namespace {

constexpr std::uint32_t White = 0x00FFFFFFu;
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

class BitmapImage::Store {
 public:
  explicit Store(std::size_t Count) : pixels(std::make_unique_for_overwrite<std::uint32_t[]>(Count)) {
    FillWhite(pixels.get(), Count);
  }
  std::unique_ptr<std::uint32_t[]> pixels;
};

BitmapImage::BitmapImage(int Width, int Height)
    : width_(Width),
      height_(Height),
      store_(std::make_unique<Store>(static_cast<std::size_t>(Width) *
                                     static_cast<std::size_t>(Height))),
      pixels_(store_->pixels.get()) {}

BitmapImage::~BitmapImage() = default;

const std::uint32_t* BitmapImage::Pixels() const {
  return pixels_;
}

std::uint32_t* BitmapImage::Pixels() {
  return pixels_;
}

HDC BitmapImage::Dc() const {
  return nullptr;
}

HDC CanvasContext::Bind(BitmapImage* Image) {
  dc_.bits = Image != nullptr ? Image->Pixels() : nullptr;
  dc_.width = Image != nullptr ? static_cast<std::size_t>(Image->Width()) : 0;
  dc_.height = Image != nullptr ? static_cast<std::size_t>(Image->Height()) : 0;
  return &dc_;
}

}  // namespace vcl
