#include "backends/win32/ScreenBitmap.h"

#include <algorithm>

#include "runtime/Exception.h"

namespace vcl::win32 {
namespace {

struct PixelFormat {
  int Planes;
  int BitsPerPixel;
};

// The screen's format, read once. A compatible bitmap made from the screen's DC costs a
// GetDC of the screen and a look at the display settings on every click; under Wine each of
// those is a round trip to its server. The bitmap is the same: GDI makes a compatible one
// from these two numbers.
const PixelFormat& ScreenFormat() {
  static const PixelFormat format = [] {
    const ScreenDc screen;
    return PixelFormat{GetDeviceCaps(screen.Get(), PLANES), GetDeviceCaps(screen.Get(), BITSPIXEL)};
  }();
  return format;
}

}  // namespace

ScreenBitmap::ScreenBitmap(int Width, int Height) : width_(Width), height_(Height) {
  const PixelFormat& format = ScreenFormat();
  dc_.reset(CreateCompatibleDC(nullptr));  // compatible with the screen
  bitmap_.reset(CreateBitmap(Width, Height, static_cast<UINT>(format.Planes),
                             static_cast<UINT>(format.BitsPerPixel), nullptr));
  if (!dc_ || !bitmap_) throw runtime::Exception("Out of system resources");
  original_ = SelectObject(dc_.get(), bitmap_.get());
  PatBlt(dc_.get(), 0, 0, Width, Height, WHITENESS);
}

ScreenBitmap::ScreenBitmap(const ScreenBitmap& Source, int Width, int Height)
    : ScreenBitmap(Width, Height) {
  BitBlt(dc_.get(), 0, 0, std::min(Width, Source.width_), std::min(Height, Source.height_),
         Source.Dc(), 0, 0, SRCCOPY);
}

ScreenBitmap::~ScreenBitmap() {
  // A bitmap still selected into a DC cannot be deleted.
  if (original_ != nullptr) SelectObject(dc_.get(), original_);
}

void ScreenBitmap::Draw(HDC Target, int X, int Y) const {
  BitBlt(Target, X, Y, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}

}  // namespace vcl::win32
