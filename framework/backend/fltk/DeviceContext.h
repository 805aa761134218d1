#pragma once

#include "framework/Windows.h"

namespace vcl {
class TBitmap;
}

// What an HDC points at: the bitmap SetPixel writes, held directly so that the
// per-pixel call has no further hops.
struct HDC__ {
  vcl::TBitmap* bitmap;
};
