#include "backends/x11/BoxGraphics.h"

namespace vcl::x11 {

BoxGraphics::BoxGraphics(backend::PixelBuffer Pixels, backend::Point Corner,
                         backend::TextRasterizer& Text)
    : pixels_(Pixels, Text), corner_(Corner) {}

void BoxGraphics::FillRect(const backend::Rect& Box, backend::Rgb Colour) {
  pixels_.FillRect(Local(Box), Colour);
}

void BoxGraphics::Line(backend::Point From, backend::Point To, backend::Rgb Colour) {
  pixels_.Line(Local(From), Local(To), Colour);
}

void BoxGraphics::DrawImage(const BitmapImage& Image, const backend::Rect& Source,
                            backend::Point At) {
  pixels_.DrawImage(Image, Source, Local(At));
}

backend::TextExtent BoxGraphics::MeasureText(const backend::FontSpec& Font,
                                             std::string_view Utf8) {
  return pixels_.MeasureText(Font, Utf8);
}

backend::TextExtent BoxGraphics::MeasureInk(const backend::FontSpec& Font, std::string_view Utf8) {
  return pixels_.MeasureInk(Font, Utf8);
}

void BoxGraphics::DrawTextRun(const backend::FontSpec& Font, backend::Point Baseline,
                              std::string_view Utf8, backend::Rgb Colour) {
  pixels_.DrawTextRun(Font, Local(Baseline), Utf8, Colour);
}

void BoxGraphics::PushClip(const backend::Rect& Box) {
  pixels_.PushClip(Local(Box));
}

void BoxGraphics::PopClip() {
  pixels_.PopClip();
}

}  // namespace vcl::x11
