#pragma once

#include "framework/Windows.h"

namespace vcl {

class TBitmap;

// The drawing surface of one bitmap; its handle is the device context SetPixel draws on.
class TCanvas {
 public:
  explicit TCanvas(TBitmap* Owner) : bitmap_(Owner) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle();
  TBitmap* Bitmap() const { return bitmap_; }

 private:
  TBitmap* bitmap_;
};

}  // namespace vcl
