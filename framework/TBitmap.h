#pragma once

#include <memory>

#include "framework/TObject.h"
#include "framework/Windows.h"

namespace vcl {

class TCanvas;
namespace backend {
class BitmapImage;  // the backend's pixels (framework/backend/<toolkit>/)
}

// A picture in memory in the display's colour format, white where nothing was drawn. Assign
// shares the image between bitmaps; a bitmap about to be drawn on gets a copy of its own.
// Each backend writes this class's source (and TCanvas's) for its own image.
class TBitmap : public TObject {
 public:
  TBitmap();
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Resizing keeps the pixels that still fit; new pixels are white.
  void SetWidth(int Width) { Resize(Width, height_); }
  void SetHeight(int Height) { Resize(width_, Height); }
  void SetSize(int Width, int Height) { Resize(Width, Height); }

  TCanvas* Canvas();

  // The colour at (X, Y) in COLORREF layout; CLR_INVALID outside the bitmap.
  COLORREF Pixel(int X, int Y) const;
  // Writes one pixel. Returns false outside the bitmap.
  bool SetPixel(int X, int Y, COLORREF Colour);

  // Shares Source's image; nothing is copied until one side draws.
  void Assign(const TBitmap* Source);
  // True when this bitmap and Other use the same image.
  bool SharesPixelsWith(const TBitmap& Other) const {
    return image_ != nullptr && image_ == Other.image_;
  }

  // Framework internals: the image, null while the bitmap is empty.
  const backend::BitmapImage* Image() const { return image_.get(); }

 private:
  friend class TCanvas;  // its device context draws on the image

  void Resize(int Width, int Height);
  // The backend's hooks for its canvas: the image is about to be drawn on through the canvas's
  // handle, and the device context follows the image.
  void HandleNeeded();
  void SyncCanvas() const;

  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<backend::BitmapImage> image_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace vcl
