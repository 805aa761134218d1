#pragma once

#include <cstdint>
#include <memory>

#include "framework/Windows.h"

namespace vcl {

// The pixels of a bitmap, shared by the bitmaps and pictures assigned from one another: rows
// top-down, 32 bits a pixel in the display's format (DisplayPixel.h), white when made. On
// Windows they are a device-independent bitmap selected into a memory DC, so that GDI draws on
// them; elsewhere plain memory, which the stand-in's SetPixel writes.
class BitmapImage {
 public:
  // Width and Height above 0; throws when there is no room for them.
  BitmapImage(int Width, int Height);
  // Source's pixels that fit, white elsewhere.
  BitmapImage(const BitmapImage& Source, int Width, int Height);
  ~BitmapImage();
  BitmapImage(const BitmapImage&) = delete;
  BitmapImage& operator=(const BitmapImage&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Whatever GDI has still queued for them is drawn first.
  const std::uint32_t* Pixels() const;
  std::uint32_t* Pixels();

  // The colour at (X, Y), which lies inside, in COLORREF layout; and setting it.
  COLORREF Pixel(int X, int Y) const;
  void SetPixel(int X, int Y, COLORREF Colour);

  // The memory DC that draws on the pixels on Windows; null elsewhere.
  HDC Dc() const;

 private:
  class Store;  // the platform's part: the memory, and on Windows GDI's bitmap and DC

  std::size_t Index(int X, int Y) const {
    return static_cast<std::size_t>(Y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(X);
  }

  int width_;
  int height_;
  std::unique_ptr<Store> store_;
  std::uint32_t* pixels_;
};

// A canvas's device context, the HDC that SetPixel draws on: elsewhere than on Windows it holds
// where the pixels of the image it draws on are (the stand-in's HDC__), so that SetPixel
// compiles into the caller's loop; on Windows it is the image's own DC.
class CanvasContext {
 public:
  // Points the context at Image, or at nothing (null: SetPixel then sets nothing, where the
  // platform can do that), and returns its handle.
  HDC Bind(BitmapImage* Image);

 private:
#ifdef IMAVIEW_WINDOWS_STAND_IN
  HDC__ dc_{};
#endif
};

}  // namespace vcl
