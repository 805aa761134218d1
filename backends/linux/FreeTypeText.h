#pragma once

#include "backends/linux/TextRenderer.h"
#include "framework/backend/PixelGraphics.h"

namespace vcl::linuxui {

// The fonts of a Linux surface backend that draws into memory: the framework's text runs in
// the sans face through fontconfig and FreeType (TextRenderer), to the pixel as wide as Xft,
// with the ink reaching past the advances where Xft's does.
class FreeTypeText : public backend::TextRasterizer {
 public:
  backend::TextExtent Measure(const backend::FontSpec& Font, std::string_view Utf8) override;
  backend::TextExtent MeasureInk(const backend::FontSpec& Font, std::string_view Utf8) override;
  void Draw(backend::PixelBuffer& Target, const backend::Rect& Clip, const backend::FontSpec& Font,
            backend::Point Baseline, std::string_view Utf8, backend::Rgb Colour) override;
  // Reads fontconfig's configuration and caches now rather than at the first run of text: a
  // backend does it while the server maps its first window.
  void Prepare();

 private:
  TextRenderer renderer_;
};

}  // namespace vcl::linuxui
