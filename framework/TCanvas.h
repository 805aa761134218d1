#pragma once

#include <memory>

#include "framework/Windows.h"

namespace vcl {

class TBitmap;
namespace backend {
struct CanvasContext;  // the backend's device context (framework/backend/<toolkit>/)
}

// The drawing surface of one bitmap; its handle is the device context SetPixel draws on.
// Each backend writes this class's source.
class TCanvas {
 public:
  explicit TCanvas(TBitmap* Owner);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle();
  TBitmap* Bitmap() const { return bitmap_; }

 private:
  friend class TBitmap;  // keeps the device context in step with its image

  TBitmap* bitmap_;
  std::unique_ptr<backend::CanvasContext> context_;
};

}  // namespace vcl
