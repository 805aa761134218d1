#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/backend/PixelGraphics.h"

namespace vcl::x11 {

// The drawing primitives in a window's coordinates for one box of it, drawn into memory as large
// as the box alone, made at the first drawing that reaches the box. A picture that covers the
// whole box is only noted: its own memory then goes to the server, with no copy.
class BoxGraphics : public backend::GraphicsDriver {
 public:
  BoxGraphics(const backend::Rect& Box, backend::TextRasterizer& Text);

  void FillRect(const backend::Rect& Box, backend::Rgb Colour) override;
  void Line(backend::Point From, backend::Point To, backend::Rgb Colour) override;
  void DrawImage(const BitmapImage& Image, const backend::Rect& Source, backend::Point At) override;
  backend::TextExtent MeasureText(const backend::FontSpec& Font, std::string_view Utf8) override;
  backend::TextExtent MeasureInk(const backend::FontSpec& Font, std::string_view Utf8) override;
  void DrawTextRun(const backend::FontSpec& Font, backend::Point Baseline, std::string_view Utf8,
                   backend::Rgb Colour) override;
  void PushClip(const backend::Rect& Box) override;
  void PopClip() override;

  // What the box shows: its rows, Stride pixels apart, from Pixels; null when nothing was drawn.
  struct Drawn {
    const std::uint32_t* Pixels = nullptr;
    int Stride = 0;
  };
  Drawn Result() const;

 private:
  backend::Point Local(backend::Point At) const { return {At.x - box_.x, At.y - box_.y}; }
  backend::Rect Local(const backend::Rect& Box) const { return Box.Moved(-box_.x, -box_.y); }
  // Whether Area (window coordinates) reaches the box inside the clip.
  bool Reaches(const backend::Rect& Area) const;
  backend::PixelGraphics& Memory();

  backend::Rect box_;
  backend::TextRasterizer& text_;
  std::vector<backend::Rect> clips_;  // window coordinates, each inside the one before
  std::unique_ptr<std::uint32_t[]> pixels_;
  std::optional<backend::PixelGraphics> memory_;
  const BitmapImage* picture_ = nullptr;  // covers the whole box, from pictureCorner_
  backend::Point pictureCorner_;
};

}  // namespace vcl::x11
