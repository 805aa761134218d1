/*
 * Finds the screen's pixels per inch, using 96 when there is no display or its height is unknown.
 */
#include <FL/Fl.H>
#include <FL/x.H>

#include <cmath>
#include <cstdlib>

#include "framework/backend/Platform.h"

namespace vcl::backend {
namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr int DesignPixelsPerInch = 96;

}  // namespace

// Xft.dpi when set, else from the screen's size.
int ScreenPixelsPerInch() {
  fl_open_display();
  if (fl_display == nullptr) return DesignPixelsPerInch;
  if (const char* xft = XGetDefault(fl_display, "Xft", "dpi"); xft != nullptr) {
    const double dpi = std::atof(xft);
    // Text without a number reads as 0 and falls through to the screen's size.
    if (dpi > 0) return static_cast<int>(std::lround(dpi));
  }
  const int screen = fl_screen;
  const int heightMm = DisplayHeightMM(fl_display, screen);
  if (heightMm <= 0) return DesignPixelsPerInch;
  // 1080 pixels over 286 mm give 95.9, rounded to 96.
  return static_cast<int>(
      std::lround(DisplayHeight(fl_display, screen) * MillimetresPerInch / heightMm));
}

}  // namespace vcl::backend
