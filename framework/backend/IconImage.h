#pragma once

#include <cstdint>
#include <vector>

namespace vcl::backend {

// The program's icon: Width × Height pixels, rows top-down, each 0xAARRGGBB (alpha 0 where the
// icon is transparent).
struct IconImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
};

}  // namespace vcl::backend
