/*
 * Keeps bitmap pixels in display format and converts colours only when a single pixel is read or
 * written. A new image starts white, and resizing or copying yields a separate image, leaving the
 * source as it was. Drawing code reaches the pixels through a context that borrows them from the
 * image bound to it.
 */
#include "backends/fltk/BitmapImage.h"

#include <algorithm>
#include <cstring>

#include "framework/backend/Bitmaps.h"

namespace vcl::backend {

const HDC__ NoContext{};

namespace {

constexpr std::uint32_t White = ToDisplayPixel(0x00FFFFFFu);
constexpr std::size_t FirstWhites = 16;  // pixels written one by one before the block copies

// Each block copy doubles the white run: memcpy is far faster than a loop of 32-bit stores.
void FillWhite(std::uint32_t* Pixels, std::size_t Count) {
  // For 40 pixels, 16 are stored singly, then blocks of 16 and 8 follow. A block is no longer than
  // the run already written, so source and target never overlap; a count of 0 skips the loop.
  std::size_t done = std::min(Count, FirstWhites);
  std::fill_n(Pixels, done, White);
  while (done < Count) {
    const std::size_t block = std::min(done, Count - done);
    std::memcpy(Pixels + done, Pixels, block * sizeof(std::uint32_t));
    done += block;
  }
}

}  // namespace

// Count() reads width_ and height_, so both must stay declared before pixels_, which is
// initialised from it.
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

std::shared_ptr<BitmapImage> CreateBitmapImage(int Width, int Height) {
  return std::make_shared<BitmapImage>(Width, Height);
}

std::shared_ptr<BitmapImage> ResizeBitmapImage(const BitmapImage& Image, int Width, int Height) {
  auto resized = std::make_shared<BitmapImage>(Width, Height);
  // The top left overlap is kept. Going from 4x3 to 2x5 copies two pixels in each of three rows,
  // and the last two rows stay white.
  const int keepWidth = std::min(Width, Image.Width());
  for (int y = 0; y < std::min(Height, Image.Height()); ++y) {
    std::copy_n(Image.Pixels() + static_cast<std::size_t>(y) * Image.Width(), keepWidth,
                &resized->At(0, y));
  }
  return resized;
}

std::shared_ptr<BitmapImage> CopyBitmapImage(const BitmapImage& Image) {
  return std::make_shared<BitmapImage>(Image);
}

COLORREF ImagePixel(const BitmapImage& Image, int X, int Y) {
  return FromDisplayPixel(Image.At(X, Y));
}

// The mask drops the top byte before conversion. X and Y are not checked here, so they must lie
// inside the image.
void SetImagePixel(BitmapImage& Image, int X, int Y, COLORREF Colour) {
  Image.At(X, Y) = ToDisplayPixel(Colour & 0x00FFFFFFu);
}

std::shared_ptr<CanvasContext> CreateCanvasContext() {
  return std::make_shared<CanvasContext>();
}

// The context does not own the pixels, so the image must outlive its use, and a resized image has
// to be bound anew. A null image gives null bits and a size of 0 by 0.
HDC BindCanvasContext(CanvasContext& Context, BitmapImage* Image) {
  Context.dc.bits = Image != nullptr ? Image->Pixels() : nullptr;
  Context.dc.width = Image != nullptr ? static_cast<std::size_t>(Image->Width()) : 0;
  Context.dc.height = Image != nullptr ? static_cast<std::size_t>(Image->Height()) : 0;
  return &Context.dc;
}

}  // namespace vcl::backend
