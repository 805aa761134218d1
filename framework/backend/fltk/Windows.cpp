#include "framework/Windows.h"

#include "framework/TBitmap.h"
#include "framework/backend/fltk/DeviceContext.h"

COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Colour) {
  if (DC == nullptr || DC->bitmap == nullptr) return CLR_INVALID;
  // The top byte selects palettes on Windows; a true-colour bitmap keeps only RGB.
  const COLORREF rgb = Colour & 0x00FFFFFFu;
  return DC->bitmap->SetPixel(X, Y, rgb) ? rgb : CLR_INVALID;
}
