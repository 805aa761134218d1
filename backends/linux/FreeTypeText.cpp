/*
 * Adapts the framework's font descriptions and text calls to renderer_, which does the measuring
 * and drawing. Measure and MeasureInk make the same renderer call and differ only in the ink they
 * report.
 */
#include "backends/linux/FreeTypeText.h"

#include <algorithm>

#include "backends/linux/FontConfiguration.h"

namespace vcl::linuxui {
namespace {

FontStyle StyleOf(const backend::FontSpec& Font) {
  return {Font.PixelSize, Font.Bold, Font.Italic};
}

}  // namespace

backend::TextExtent FreeTypeText::Measure(const backend::FontSpec& Font, std::string_view Utf8) {
  backend::TextExtent extent = renderer_.Measure(StyleOf(Font), Utf8);
  // Cleared so that this extent describes the advances alone, wherever the ink reaches.
  extent.InkLeft = extent.InkRight = 0;
  return extent;
}

backend::TextExtent FreeTypeText::MeasureInk(const backend::FontSpec& Font, std::string_view Utf8) {
  // Only the ink past the advances widens the run's box.
  backend::TextExtent extent = renderer_.Measure(StyleOf(Font), Utf8);
  // Ink that stops 2 pixels short of the box, -2, becomes 0; an overhang of 3 stays 3.
  extent.InkLeft = std::max(0, extent.InkLeft);
  extent.InkRight = std::max(0, extent.InkRight);
  return extent;
}

void FreeTypeText::Prepare() {
  LoadFontConfiguration();
}

void FreeTypeText::Draw(backend::PixelBuffer& Target, const backend::Rect& Clip,
                        const backend::FontSpec& Font, backend::Point Baseline,
                        std::string_view Utf8, backend::Rgb Colour) {
  renderer_.Draw(Target, Clip, StyleOf(Font), Baseline.x, Baseline.y, Utf8, Colour);
}

}  // namespace vcl::linuxui
