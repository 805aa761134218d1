#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/backend/GraphicsDriver.h"

namespace vcl::backend {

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
  virtual TextExtent Measure(const FontSpec& Font, std::string_view Utf8) = 0;
  // The same with how far the run's ink reaches past its advances, where it can tell.
  virtual TextExtent MeasureInk(const FontSpec& Font, std::string_view Utf8) {
    return Measure(Font, Utf8);
  }
  // Draws the run over what Target holds, inside Clip.
  virtual void Draw(PixelBuffer& Target, const Rect& Clip, const FontSpec& Font,
                    Point Baseline, std::string_view Utf8, Rgb Colour) = 0;
};

// The drawing primitives over memory, for the surface backends that present pixels themselves
// (and the headless one, whose memory is all there is).
class PixelGraphics : public GraphicsDriver {
 public:
  PixelGraphics(PixelBuffer Target, TextRasterizer& Text);

  void FillRect(const Rect& Box, Rgb Colour) override;
  void Line(Point From, Point To, Rgb Colour) override;
  void DrawImage(const BitmapImage& Image, const Rect& Source, Point At) override;
  TextExtent MeasureText(const FontSpec& Font, std::string_view Utf8) override;
  TextExtent MeasureInk(const FontSpec& Font, std::string_view Utf8) override;
  void DrawTextRun(const FontSpec& Font, Point Baseline, std::string_view Utf8,
                Rgb Colour) override;
  void PushClip(const Rect& Box) override;
  void PopClip() override;

  const Rect& Clip() const { return clips_.back(); }

 private:
  PixelBuffer target_;
  TextRasterizer& text_;
  std::vector<Rect> clips_;
};

}  // namespace vcl::backend
