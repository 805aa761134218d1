#pragma once

#include <string>
#include <vector>

#include "framework/backend/PixelGraphics.h"

namespace vcl::headless {

// A run of text a surface drew: where its measured box lies, and what it said.
struct TextRun {
  backend::Rect Box;  // from the top of the ascent to the foot of the descent
  std::string Text;
  backend::FontSpec Font;
  backend::Rgb Colour = 0;
};

// Text with the metrics of the sans face the X11 build draws with (DejaVu Sans through
// fontconfig and FreeType, as Xft reports them), carried as a table so that layouts come out
// the same with no fonts at all, on every platform. Runs are not drawn; each is reported to the
// surface that drew it, whose pixels keep what lay under them.
class MetricText : public backend::TextRasterizer {
 public:
  backend::TextExtent Measure(const backend::FontSpec& Font, std::string_view Utf8) override;
  void Draw(backend::PixelBuffer& Target, const backend::Rect& Clip, const backend::FontSpec& Font,
            backend::Point Baseline, std::string_view Utf8, backend::Rgb Colour) override;

  // Where the runs drawn from now on go; null: nowhere.
  void SetSink(std::vector<TextRun>* Runs) { sink_ = Runs; }

 private:
  std::vector<TextRun>* sink_ = nullptr;
};

}  // namespace vcl::headless
