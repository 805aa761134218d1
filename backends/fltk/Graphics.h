#pragma once

#include "framework/backend/GraphicsDriver.h"

namespace vcl::fltk {

// A run of text in Font as Xft draws it: its advances and the font's line.
backend::TextExtent MeasureRun(const backend::FontSpec& Font, std::string_view Utf8);

// The drawing primitives on FLTK's current window, inside its draw(): X11 rectangles, lines and
// dashes, the pictures' pixels straight to the server, and Xft text.
class Graphics : public backend::GraphicsDriver {
 public:
  void FillRect(const backend::Rect& Box, backend::Rgb Colour) override;
  void Line(backend::Point From, backend::Point To, backend::Rgb Colour) override;
  void FocusRect(const backend::Rect& Box) override;
  void DrawImage(const BitmapImage& Image, const backend::Rect& Source, backend::Point At) override;
  backend::TextExtent MeasureText(const backend::FontSpec& Font, std::string_view Utf8) override;
  backend::TextExtent MeasureInk(const backend::FontSpec& Font, std::string_view Utf8) override;
  void DrawTextRun(const backend::FontSpec& Font, backend::Point Baseline, std::string_view Utf8,
                backend::Rgb Colour) override;
  void PushClip(const backend::Rect& Box) override;
  void PopClip() override;

 private:
  // The server is told a colour only when it changes.
  void UseColour(backend::Rgb Colour);

  backend::Rgb colour_ = 0xFFFFFFFFu;  // none yet
};

}  // namespace vcl::fltk
