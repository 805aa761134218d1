/*
 * Measures text from built-in tables instead of fonts, and reports drawn runs instead of painting
 * them. Measure picks the table row nearest to the wanted pixel size, adds up the advances and
 * scales the sums if the size isn't in the table. Draw uses the same measurement to place a run's
 * box, then hands the run to the sink if one is set. Sizes and Overhangs are parallel: one index
 * picks the row in both, so they must keep the same order and count.
 */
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
  // Indexed by the character code less 0x20: ' ' is 0, 'A' is 33 and '~' is 94. A new row needs
  // all 95 values, since a shorter list compiles and leaves the rest at zero.
  std::array<int, 95> advances;
};

// How far each character's ink reaches past its advance on the left and on the right, one digit
// a character, in the order of the advances; the same sizes.
struct InkOverhang {
  // Each string needs 95 digits, because Measure indexes it with the same character index as the
  // advances.
  const char* left;
  const char* right;
};

// Rows go from the smallest size to the largest, which decides ties in Nearest.
constexpr std::array<SizeMetrics, 6> Sizes = {{
    {11, 11, 3, {4, 4, 5, 9, 7, 10, 9, 3, 4, 4, 6, 9, 4, 4, 4, 4, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 9, 9, 9, 6, 11, 8, 8, 8, 8, 7, 6, 9, 8, 3, 3, 7, 6, 9, 8, 9, 7, 9, 8, 7, 7, 8, 8, 11, 8, 7, 8, 4, 4, 4, 9, 6, 6, 7, 7, 6, 7, 7, 4, 7, 7, 3, 3, 6, 3, 11, 7, 7, 7, 7, 5, 6, 4, 7, 7, 9, 7, 7, 6, 7, 4, 7, 9}},
    {14, 13, 4, {4, 6, 6, 12, 9, 13, 11, 4, 5, 5, 7, 12, 4, 5, 4, 5, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 5, 5, 12, 12, 12, 7, 14, 10, 10, 10, 11, 9, 8, 11, 11, 4, 4, 9, 8, 12, 10, 11, 8, 11, 10, 9, 9, 10, 10, 14, 10, 9, 10, 5, 5, 5, 12, 7, 7, 9, 9, 8, 9, 9, 5, 9, 9, 4, 4, 8, 4, 14, 9, 9, 9, 9, 6, 7, 5, 9, 8, 11, 8, 8, 7, 9, 5, 9, 12}},
    {17, 16, 5, {5, 7, 8, 14, 11, 16, 13, 5, 7, 7, 9, 14, 5, 6, 5, 6, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 6, 6, 14, 14, 14, 9, 17, 12, 12, 12, 13, 11, 10, 13, 13, 5, 5, 11, 9, 15, 13, 13, 10, 13, 12, 11, 10, 12, 12, 17, 12, 10, 12, 7, 6, 7, 14, 9, 9, 10, 11, 9, 11, 10, 6, 11, 11, 5, 5, 10, 5, 17, 11, 10, 11, 11, 7, 9, 7, 11, 10, 14, 10, 10, 9, 11, 6, 11, 14}},
    {21, 20, 5, {7, 8, 10, 18, 13, 20, 16, 6, 8, 8, 11, 18, 7, 8, 7, 7, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 7, 7, 18, 18, 18, 11, 21, 14, 14, 15, 16, 13, 12, 16, 16, 6, 6, 14, 12, 18, 16, 17, 13, 17, 15, 13, 13, 15, 14, 21, 14, 13, 14, 8, 7, 8, 18, 11, 11, 13, 13, 12, 13, 13, 7, 13, 13, 6, 6, 12, 6, 20, 13, 13, 13, 13, 9, 11, 8, 13, 12, 17, 12, 12, 11, 13, 7, 13, 18}},
    {22, 21, 6, {7, 9, 10, 18, 14, 21, 17, 6, 9, 9, 11, 18, 7, 8, 7, 7, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 7, 7, 18, 18, 18, 12, 22, 15, 15, 15, 17, 14, 13, 17, 17, 6, 6, 14, 12, 19, 16, 17, 13, 17, 15, 14, 13, 16, 15, 22, 15, 13, 15, 9, 7, 9, 18, 11, 11, 13, 14, 12, 14, 14, 8, 14, 14, 6, 6, 13, 6, 21, 14, 13, 14, 14, 9, 11, 9, 14, 13, 18, 13, 13, 12, 14, 7, 14, 18}},
    {28, 26, 7, {9, 11, 13, 23, 18, 27, 22, 8, 11, 11, 14, 23, 9, 10, 9, 9, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 9, 9, 23, 23, 23, 15, 28, 19, 19, 20, 22, 18, 16, 22, 21, 8, 8, 18, 16, 24, 21, 22, 17, 22, 19, 18, 17, 21, 19, 28, 19, 17, 19, 11, 9, 11, 23, 14, 14, 17, 18, 15, 18, 17, 10, 18, 18, 8, 8, 16, 8, 27, 18, 17, 18, 18, 12, 15, 11, 18, 17, 23, 17, 17, 15, 18, 9, 18, 23}},
}};

constexpr std::array<InkOverhang, 6> Overhangs = {{
    {"00000000000000000000000000000000000000000010000000001000010000010000000000100000000000000000000",
     "00000000000000000000000000000000000000000001100000000000000000000000001000010000000010000000000"},
    {"00000000000000000000000000000000000000000010000000001000010000010000000000100000000000000000000",
     "00000000000000000000000000000000000000000001000000000000000000010000001000010000000010000000000"},
    {"00000000000000000000000000000000000000000010000000001000010000010000000000100000000000000000000",
     "00000000000000000000000000000000000000000001100000001000010000000000001000000000000000000000000"},
    {"00000000000000000000000000000000000000000020000000001000010000010000000000100000000000000000000",
     "00000000000000010000000000000000010000000001000000000010000010000000001000010000000000000000000"},
    {"00000000000000000000000000000000000000000020000000001000010000010000000000100000000000000000000",
     "00000000000000010000000000000000000000000001100000001000010010010000001000000000001000000000000"},
    {"00000000000000000000000000000000000000000020000000001000010000010000000000100000000000000000000",
     "00000000000000010000000000000000000000000001000000001000010010010000001000010000000000000000000"},
}};

// The table's own size nearest to PixelSize; other sizes are scaled from it.
std::size_t Nearest(int PixelSize) {
  std::size_t best = 0;
  for (std::size_t i = 0; i < Sizes.size(); ++i) {
    // The strict comparison keeps the earlier row on a tie: 19 is 2 away from both 17 and 21 and
    // gets 17, while 20 gets 21.
    if (std::abs(Sizes[i].pixelSize - PixelSize) < std::abs(Sizes[best].pixelSize - PixelSize)) {
      best = i;
    }
  }
  return best;
}

// The table's index of a character: anything outside printable ASCII is as wide as the
// missing-glyph box, here an "M".
std::size_t IndexOf(unsigned char Byte) {
  return Byte >= 0x20 && Byte <= 0x7E ? Byte - 0x20u : 'M' - 0x20u;
}

// Rounds to the nearest pixel by adding half the divisor before the integer division. An advance
// of 8 in the 11-pixel row, wanted at 12, gives (8 * 12 + 5) / 11 = 9. This holds for values that
// aren't negative, as the table's are.
int Scaled(int Value, const SizeMetrics& From, int PixelSize) {
  return (Value * PixelSize + From.pixelSize / 2) / From.pixelSize;
}

}  // namespace

backend::TextExtent MetricText::Measure(const backend::FontSpec& Font, std::string_view Utf8) {
  const std::size_t nearest = Nearest(Font.PixelSize);
  const SizeMetrics& size = Sizes[nearest];
  const bool exact = size.pixelSize == Font.PixelSize;
  // Sizes in the table skip the scaling and return their measured values unchanged.
  const auto scale = [&](int Value) { return exact ? Value : Scaled(Value, size, Font.PixelSize); };
  int width = 0;
  // The first and last characters' indices are kept because only they can reach past the ends of
  // the run.
  std::size_t first = 0;
  std::size_t last = 0;
  bool any = false;
  for (const char c : Utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation: counted with its lead byte
    last = IndexOf(byte);
    if (!any) first = last;
    any = true;
    width += size.advances[last];
  }
  // The sum is scaled once, not each advance, so rounding doesn't pile up: "AB" at 12 pixels is 16
  // in the 11-pixel row, giving (16 * 12 + 5) / 11 = 17, where two separately rounded advances
  // would give 18. Empty text has no width but still has the font's ascent and descent.
  backend::TextExtent extent{scale(width), scale(size.ascent), scale(size.descent)};
  if (any) {
    // The overhangs come from the nearest row as they are, without scaling; subtracting '0' turns
    // the digit into pixels.
    extent.InkLeft = Overhangs[nearest].left[first] - '0';
    extent.InkRight = Overhangs[nearest].right[last] - '0';
  }
  return extent;
}

void MetricText::Draw(backend::PixelBuffer&, const backend::Rect& Clip, const backend::FontSpec& Font,
                      backend::Point Baseline, std::string_view Utf8, backend::Rgb Colour) {
  if (sink_ == nullptr) return;
  const backend::Rect box = Measure(Font, Utf8).Box(Baseline);
  // A run wholly outside the clip isn't reported. One that is partly inside is reported with its
  // full box and text, not cut to the clip.
  if (Intersection(box, Clip).Empty()) return;
  sink_->push_back({box, std::string(Utf8), Font, Colour});
}

}  // namespace vcl::headless
