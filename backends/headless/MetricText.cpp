#include "backends/headless/MetricText.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vcl::headless {
namespace {

// One size of the face: its ascent and descent and the advance of each printable ASCII
// character, ' ' to '~', in pixels, as Xft reports them for DejaVu Sans at 96 dpi.
struct SizeMetrics {
  int pixelSize;
  int ascent;
  int descent;
  std::array<int, 95> advances;
};

constexpr std::array<SizeMetrics, 5> Sizes = {{
    {11, 11, 3, {4, 4, 5, 9, 7, 10, 9, 3, 4, 4, 6, 9, 4, 4, 4, 4, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 9, 9, 9, 6, 11, 8, 8, 8, 8, 7, 6, 9, 8, 3, 3, 7, 6, 9, 8, 9, 7, 9, 8, 7, 7, 8, 8, 11, 8, 7, 8, 4, 4, 4, 9, 6, 6, 7, 7, 6, 7, 7, 4, 7, 7, 3, 3, 6, 3, 11, 7, 7, 7, 7, 5, 6, 4, 7, 7, 9, 7, 7, 6, 7, 4, 7, 9}},
    {14, 13, 4, {4, 6, 6, 12, 9, 13, 11, 4, 5, 5, 7, 12, 4, 5, 4, 5, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 5, 5, 12, 12, 12, 7, 14, 10, 10, 10, 11, 9, 8, 11, 11, 4, 4, 9, 8, 12, 10, 11, 8, 11, 10, 9, 9, 10, 10, 14, 10, 9, 10, 5, 5, 5, 12, 7, 7, 9, 9, 8, 9, 9, 5, 9, 9, 4, 4, 8, 4, 14, 9, 9, 9, 9, 6, 7, 5, 9, 8, 11, 8, 8, 7, 9, 5, 9, 12}},
    {17, 16, 5, {5, 7, 8, 14, 11, 16, 13, 5, 7, 7, 9, 14, 5, 6, 5, 6, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 6, 6, 14, 14, 14, 9, 17, 12, 12, 12, 13, 11, 10, 13, 13, 5, 5, 11, 9, 15, 13, 13, 10, 13, 12, 11, 10, 12, 12, 17, 12, 10, 12, 7, 6, 7, 14, 9, 9, 10, 11, 9, 11, 10, 6, 11, 11, 5, 5, 10, 5, 17, 11, 10, 11, 11, 7, 9, 7, 11, 10, 14, 10, 10, 9, 11, 6, 11, 14}},
    {22, 21, 6, {7, 9, 10, 18, 14, 21, 17, 6, 9, 9, 11, 18, 7, 8, 7, 7, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 7, 7, 18, 18, 18, 12, 22, 15, 15, 15, 17, 14, 13, 17, 17, 6, 6, 14, 12, 19, 16, 17, 13, 17, 15, 14, 13, 16, 15, 22, 15, 13, 15, 9, 7, 9, 18, 11, 11, 13, 14, 12, 14, 14, 8, 14, 14, 6, 6, 13, 6, 21, 14, 13, 14, 14, 9, 11, 9, 14, 13, 18, 13, 13, 12, 14, 7, 14, 18}},
    {28, 26, 7, {9, 11, 13, 23, 18, 27, 22, 8, 11, 11, 14, 23, 9, 10, 9, 9, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 9, 9, 23, 23, 23, 15, 28, 19, 19, 20, 22, 18, 16, 22, 21, 8, 8, 18, 16, 24, 21, 22, 17, 22, 19, 18, 17, 21, 19, 28, 19, 17, 19, 11, 9, 11, 23, 14, 14, 17, 18, 15, 18, 17, 10, 18, 18, 8, 8, 16, 8, 27, 18, 17, 18, 18, 12, 15, 11, 18, 17, 23, 17, 17, 15, 18, 9, 18, 23}},
}};

// The table's own size nearest to PixelSize; other sizes are scaled from it.
const SizeMetrics& Nearest(int PixelSize) {
  const SizeMetrics* best = &Sizes[0];
  for (const SizeMetrics& size : Sizes) {
    if (std::abs(size.pixelSize - PixelSize) < std::abs(best->pixelSize - PixelSize)) best = &size;
  }
  return *best;
}

int Scaled(int Value, const SizeMetrics& From, int PixelSize) {
  return (Value * PixelSize + From.pixelSize / 2) / From.pixelSize;
}

}  // namespace

backend::TextExtent MetricText::Measure(const backend::FontSpec& Font, std::string_view Utf8) {
  const SizeMetrics& size = Nearest(Font.PixelSize);
  const bool exact = size.pixelSize == Font.PixelSize;
  const auto scale = [&](int Value) { return exact ? Value : Scaled(Value, size, Font.PixelSize); };
  int width = 0;
  for (std::size_t i = 0; i < Utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(Utf8[i]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation: counted with its lead byte
    // Anything outside printable ASCII is as wide as the missing-glyph box, here an "M".
    const int index = byte >= 0x20 && byte <= 0x7E ? byte - 0x20 : 'M' - 0x20;
    width += size.advances[static_cast<std::size_t>(index)];
  }
  return {scale(width), scale(size.ascent), scale(size.descent)};
}

void MetricText::Draw(drawn::PixelBuffer&, const backend::Rect& Clip, const backend::FontSpec& Font,
                      backend::Point Baseline, std::string_view Utf8, backend::Rgb Colour) {
  if (sink_ == nullptr) return;
  const backend::TextExtent extent = Measure(Font, Utf8);
  const backend::Rect box{Baseline.x, Baseline.y - extent.Ascent, extent.Width, extent.Height()};
  if (Intersection(box, Clip).Empty()) return;
  sink_->push_back({box, std::string(Utf8), Font, Colour});
}

}  // namespace vcl::headless
