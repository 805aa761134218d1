#pragma once

#include <memory>

#include "framework/Windows.h"
#include "framework/backend/fltk/BitmapImage.h"

namespace vcl::backend {

// A canvas's device context (HDC__ is the stand-in's).
struct CanvasContext {
  HDC__ dc;
};

// Gives Image a copy of its own when another bitmap shares it.
inline void MakeImageWritable(std::shared_ptr<BitmapImage>& Image) {
  if (Image.use_count() > 1) Image = std::make_shared<BitmapImage>(*Image);
}

}  // namespace vcl::backend
