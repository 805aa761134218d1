#pragma once

#include <memory>

#include "framework/Windows.h"
#include "framework/backend/fltk/BitmapImage.h"

// What an HDC points at: the image slot of the bitmap SetPixel writes, held directly so that
// the per-pixel call has no further hops. An image still shared with another bitmap is copied
// before the first write.
struct HDC__ {
  std::shared_ptr<vcl::backend::BitmapImage>* image;
};

namespace vcl::backend {

// A canvas's device context.
struct CanvasContext {
  HDC__ dc;
};

// Gives Image a copy of its own when another bitmap shares it.
inline void MakeImageWritable(std::shared_ptr<BitmapImage>& Image) {
  if (Image.use_count() > 1) Image = std::make_shared<BitmapImage>(*Image);
}

}  // namespace vcl::backend
