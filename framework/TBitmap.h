#pragma once

#include <memory>

#include "framework/TObject.h"
#include "framework/Windows.h"

namespace vcl {

class BitmapImage;    // the pixels, in the platform's own form
class CanvasContext;  // the canvas's device context
class TCanvas;

// A picture in memory in the display's colour format, white where nothing was drawn. Assign
// shares the image between bitmaps; a bitmap about to be drawn on gets a copy of its own.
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
  // The device context of the canvas: the image becomes this bitmap's own first, since
  // whoever asks for it may draw. Null while the bitmap is empty.
  HDC CanvasHandle();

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

  // The image, for the views that draw it; null while the bitmap is empty.
  const BitmapImage* Image() const { return image_.get(); }

 private:
  void Resize(int Width, int Height);
  // Gives the bitmap an image of its own when another one shares it.
  void OwnImage();
  // Points the canvas's device context at the image while it is this bitmap's alone, and at
  // nothing while it is shared: an old handle must not draw on another bitmap's picture.
  void BindCanvas() const;

  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<BitmapImage> image_;
  std::unique_ptr<TCanvas> canvas_;
  std::unique_ptr<CanvasContext> context_;  // made with the canvas
};

}  // namespace vcl
