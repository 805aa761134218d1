#pragma once

#include "backends/win32/GdiHandles.h"

namespace vcl::win32 {

// One image in the display's colour format (compatible with the screen), kept selected into
// its own memory DC so GDI can draw on it at any time. Bitmaps share it by reference.
class ScreenBitmap {
 public:
  // A Width x Height image filled white; throws when GDI has no room for it.
  ScreenBitmap(int Width, int Height);
  // A copy of Source's top-left corner on a new white Width x Height image.
  ScreenBitmap(const ScreenBitmap& Source, int Width, int Height);
  ~ScreenBitmap();
  ScreenBitmap(const ScreenBitmap&) = delete;
  ScreenBitmap& operator=(const ScreenBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  HDC Dc() const { return dc_.get(); }
  HBITMAP Handle() const { return bitmap_.get(); }

  // Copies the image 1:1 to (X, Y) of Target.
  void Draw(HDC Target, int X, int Y) const;

 private:
  int width_;
  int height_;
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  HGDIOBJ original_ = nullptr;  // the DC's stock bitmap, put back before the DC goes
};

}  // namespace vcl::win32
