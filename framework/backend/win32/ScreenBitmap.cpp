/*
 * Holds a screen-compatible bitmap selected into a memory DC of its own, so drawing and copying
 * both go through that DC.
 */
#include "framework/backend/win32/ScreenBitmap.h"

#include <algorithm>

#include "runtime/Exception.h"

namespace vcl::win32 {

ScreenBitmap::ScreenBitmap(int Width, int Height) : width_(Width), height_(Height) {
  const ScreenDc screen;
  dc_.reset(CreateCompatibleDC(screen.Get()));
  bitmap_.reset(CreateCompatibleBitmap(screen.Get(), Width, Height));
  if (!dc_ || !bitmap_) throw runtime::Exception("Out of system resources");
  original_ = SelectObject(dc_.get(), bitmap_.get());
  // A new bitmap's contents are undefined; whitening them also gives the resizing copy its
  // background.
  PatBlt(dc_.get(), 0, 0, Width, Height, WHITENESS);
}

// Copying a 10 by 10 source into 20 by 5 takes 10 by 5 pixels and leaves the right half white.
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
