#pragma once

#include "framework/Windows.h"

namespace vcl {
class TCanvas;
}

// What an HDC points at: the canvas whose bitmap SetPixel writes.
struct HDC__ {
  vcl::TCanvas* canvas;
};
