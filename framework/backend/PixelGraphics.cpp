/*
 * Draws into a caller's pixel memory by cutting each shape to the current clip and writing what is
 * left row by row. The clips form a stack that begins with the whole target, and each push can
 * only narrow it, so fills and copies keep within the target's width and height. Lines become
 * fills one pixel thick; text goes to the rasterizer with the target and the clip.
 */
#include "framework/backend/PixelGraphics.h"

#include <algorithm>
#include <cstring>

#include "framework/BitmapImage.h"

namespace vcl::backend {

PixelGraphics::PixelGraphics(PixelBuffer Target, TextRasterizer& Text)
    : target_(Target), text_(Text), clips_{{0, 0, Target.Width, Target.Height}} {}

void PixelGraphics::FillRect(const Rect& Box, Rgb Colour) {
  const Rect area = Intersection(Box, Clip());
  if (area.Empty()) return;
  for (int y = area.y; y < area.Bottom(); ++y) {
    std::uint32_t* row = target_.Pixels + static_cast<std::size_t>(y) * target_.Stride;
    std::fill(row + area.x, row + area.Right(), Colour);
  }
}

void PixelGraphics::Line(Point From, Point To, Rgb Colour) {
  // The core draws straight lines only.
  const int left = std::min(From.x, To.x);
  const int top = std::min(From.y, To.y);
  if (From.y == To.y) {
    // Both ends count: from 3 to 7 is 5 pixels.
    FillRect({left, From.y, std::max(From.x, To.x) - left + 1, 1}, Colour);
  } else if (From.x == To.x) {
    FillRect({From.x, top, 1, std::max(From.y, To.y) - top + 1}, Colour);
  }
}

void PixelGraphics::DrawImage(const BitmapImage& Image, const Rect& Source,
                              Point At) {
  const Rect source = Intersection(Source, {0, 0, Image.Width(), Image.Height()});
  const Rect area =
      Intersection({At.x + source.x - Source.x, At.y + source.y - Source.y, source.w, source.h},
                   Clip());
  if (area.Empty()) return;
  const std::uint32_t* pixels = Image.Pixels();
  // Whatever was cut from the left or top is skipped in the image too: Source.x -2 with At.x 5
  // puts image column 0 at 7, and a clip from 9 starts reading at column 2.
  const int fromX = source.x + (area.x - (At.x + source.x - Source.x));
  const int fromY = source.y + (area.y - (At.y + source.y - Source.y));
  for (int row = 0; row < area.h; ++row) {
    const std::uint32_t* from =
        pixels + static_cast<std::size_t>(fromY + row) * static_cast<std::size_t>(Image.Width()) +
        fromX;
    std::uint32_t* to =
        target_.Pixels + static_cast<std::size_t>(area.y + row) * target_.Stride + area.x;
    std::memcpy(to, from, static_cast<std::size_t>(area.w) * sizeof(std::uint32_t));
  }
}

TextExtent PixelGraphics::MeasureText(const FontSpec& Font,
                                               std::string_view Utf8) {
  return text_.Measure(Font, Utf8);
}

TextExtent PixelGraphics::MeasureInk(const FontSpec& Font, std::string_view Utf8) {
  return text_.MeasureInk(Font, Utf8);
}

void PixelGraphics::DrawTextRun(const FontSpec& Font, Point Baseline,
                             std::string_view Utf8, Rgb Colour) {
  text_.Draw(target_, Clip(), Font, Baseline, Utf8, Colour);
}

void PixelGraphics::PushClip(const Rect& Box) {
  clips_.push_back(Intersection(Box, Clip()));
}

void PixelGraphics::PopClip() {
  // The whole-target clip stays, since Clip() needs an entry.
  if (clips_.size() > 1) clips_.pop_back();
}

}  // namespace vcl::backend
