#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/backend/GraphicsDriver.h"

namespace vcl::drawn {

// Memory a surface is drawn into: rows of Stride pixels, 0x00RRGGBB each.
struct PixelBuffer {
  std::uint32_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
};

// Where a memory surface gets its text from: a platform's fonts, or a test's stand-in.
class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  virtual backend::TextExtent Measure(const backend::FontSpec& Font, std::string_view Utf8) = 0;
  // Draws the run over what Target holds, inside Clip.
  virtual void Draw(PixelBuffer& Target, const backend::Rect& Clip, const backend::FontSpec& Font,
                    backend::Point Baseline, std::string_view Utf8, backend::Rgb Colour) = 0;
};

// The drawing primitives over memory, for the surface backends that present pixels themselves
// (and the headless one, whose memory is all there is).
class PixelGraphics : public backend::GraphicsDriver {
 public:
  PixelGraphics(PixelBuffer Target, TextRasterizer& Text);

  void FillRect(const backend::Rect& Box, backend::Rgb Colour) override;
  void Line(backend::Point From, backend::Point To, backend::Rgb Colour) override;
  void DrawImage(const BitmapImage& Image, const backend::Rect& Source, backend::Point At) override;
  backend::TextExtent MeasureText(const backend::FontSpec& Font, std::string_view Utf8) override;
  void DrawTextRun(const backend::FontSpec& Font, backend::Point Baseline, std::string_view Utf8,
                backend::Rgb Colour) override;
  void PushClip(const backend::Rect& Box) override;
  void PopClip() override;

  const backend::Rect& Clip() const { return clips_.back(); }

 private:
  PixelBuffer target_;
  TextRasterizer& text_;
  std::vector<backend::Rect> clips_;
};

}  // namespace vcl::drawn
