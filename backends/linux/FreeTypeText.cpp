#include "backends/linux/FreeTypeText.h"

namespace vcl::linuxui {
namespace {

FontStyle StyleOf(const backend::FontSpec& Font) {
  return {Font.PixelSize, Font.Bold, Font.Italic};
}

}  // namespace

backend::TextExtent FreeTypeText::Measure(const backend::FontSpec& Font, std::string_view Utf8) {
  const TextExtent extent = renderer_.Measure(StyleOf(Font), Utf8);
  return {extent.Width, extent.Ascent, extent.Descent};
}

void FreeTypeText::Draw(backend::PixelBuffer& Target, const backend::Rect& Clip,
                        const backend::FontSpec& Font, backend::Point Baseline,
                        std::string_view Utf8, backend::Rgb Colour) {
  PixelBuffer target{Target.Pixels, Target.Width, Target.Height, Target.Stride};
  renderer_.Draw(target, {Clip.x, Clip.y, Clip.w, Clip.h}, StyleOf(Font), Baseline.x, Baseline.y,
                 Utf8, Colour);
}

}  // namespace vcl::linuxui
