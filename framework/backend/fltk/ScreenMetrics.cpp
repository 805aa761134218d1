/*
 * Tries the sources in turn: the override, the Xft.dpi resource, the screen's height in pixels and
 * millimetres, and 96 when the display gives nothing usable.
 */
#include "framework/backend/fltk/ScreenMetrics.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cmath>
#include <cstdlib>

namespace vcl::detail {
namespace {

std::optional<int>& Override() {
  static std::optional<int> dpi;
  return dpi;
}

constexpr double MillimetresPerInch = 25.4;
constexpr int DesignPixelsPerInch = 96;

}  // namespace

int ScreenPixelsPerInch() {
  if (Override()) return *Override();
  fl_open_display();
  if (fl_display == nullptr) return DesignPixelsPerInch;
  if (const char* xft = XGetDefault(fl_display, "Xft", "dpi"); xft != nullptr) {
    // Text that is no number gives 0 and falls through to the measured size.
    const double dpi = std::atof(xft);
    if (dpi > 0) return static_cast<int>(std::lround(dpi));
  }
  const int screen = fl_screen;
  const int heightMm = DisplayHeightMM(fl_display, screen);
  if (heightMm <= 0) return DesignPixelsPerInch;
  // 1080 pixels over 286 mm give 95.9, rounded to 96.
  return static_cast<int>(
      std::lround(DisplayHeight(fl_display, screen) * MillimetresPerInch / heightMm));
}

void OverrideScreenPixelsPerInch(std::optional<int> Dpi) {
  Override() = Dpi;
}

}  // namespace vcl::detail
