#pragma once

#include "framework/backend/PixelGraphics.h"

namespace vcl::x11 {

// The drawing primitives in a window's coordinates over the pixels of one box of it: what the
// core draws is moved by the box's corner onto memory as large as the box alone.
class BoxGraphics : public backend::GraphicsDriver {
 public:
  BoxGraphics(backend::PixelBuffer Pixels, backend::Point Corner, backend::TextRasterizer& Text);

  void FillRect(const backend::Rect& Box, backend::Rgb Colour) override;
  void Line(backend::Point From, backend::Point To, backend::Rgb Colour) override;
  void DrawImage(const BitmapImage& Image, const backend::Rect& Source, backend::Point At) override;
  backend::TextExtent MeasureText(const backend::FontSpec& Font, std::string_view Utf8) override;
  backend::TextExtent MeasureInk(const backend::FontSpec& Font, std::string_view Utf8) override;
  void DrawTextRun(const backend::FontSpec& Font, backend::Point Baseline, std::string_view Utf8,
                   backend::Rgb Colour) override;
  void PushClip(const backend::Rect& Box) override;
  void PopClip() override;

 private:
  backend::Point Local(backend::Point At) const { return {At.x - corner_.x, At.y - corner_.y}; }
  backend::Rect Local(const backend::Rect& Box) const { return Box.Moved(-corner_.x, -corner_.y); }

  backend::PixelGraphics pixels_;
  backend::Point corner_;
};

}  // namespace vcl::x11
