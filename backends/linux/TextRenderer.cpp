/*
 * Turns UTF-8 text into glyphs of a cached FontFace and either sums up their extents or blends
 * their coverage into a pixel buffer. Measure and Draw walk a run alike: TakeCodepoint shortens
 * the view by one code point, GlyphOf gives its glyph, and the pen moves on by the glyph's
 * Advance, so a run drawn takes the width it measured. Both, like MeasureAscii, get their font
 * through Face, which throws for a pixel size that is not positive.
 */
#include "backends/linux/TextRenderer.h"

#include <algorithm>
#include <string>

#include "backends/linux/Utf8.h"
#include "runtime/Exception.h"

namespace vcl::linuxui {
namespace {

constexpr std::uint32_t FullCoverage = 0xFF;

// Channel by channel: Src over Dst at Coverage out of 255, rounded.
std::uint32_t Blend(std::uint32_t Dst, std::uint32_t Src, std::uint32_t Coverage) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t d = (Dst >> shift) & 0xFF;
    const std::uint32_t s = (Src >> shift) & 0xFF;
    // Adding 127 rounds to the nearest: Src 200 over Dst 100 at Coverage 128 is 25600 + 12700 +
    // 127 = 38427, and 150 after the division. The largest sum, 255 * 255 + 127, still gives 255,
    // so no channel spills into the next.
    out |= ((s * Coverage + d * (FullCoverage - Coverage) + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

TextRenderer::TextRenderer() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw runtime::Exception("Cannot start FreeType.");
  Library_.reset(library);
}

FontFace& TextRenderer::Face(const FontStyle& Style) {
  if (Style.PixelSize <= 0) {
    throw std::invalid_argument("A font needs a positive pixel size, not " +
                                std::to_string(Style.PixelSize) + ".");
  }
  // A new style gets an empty slot first; if opening its font throws, the slot stays null and the
  // next call tries again.
  std::unique_ptr<FontFace>& face = Faces_[Style];
  if (!face) face = std::make_unique<FontFace>(Library_.get(), MatchFont(Style));
  return *face;
}

backend::TextExtent TextRenderer::Measure(const FontStyle& Style, std::string_view Utf8) {
  FontFace& face = Face(Style);
  backend::TextExtent extent{0, face.Ascent(), face.Descent(), 0, 0};
  // Xft's extents: the union of every glyph's coverage box at its pen position, the empty
  // boxes of blank glyphs included.
  bool first = true;
  int left = 0;
  int right = 0;
  while (!Utf8.empty()) {
    const FontFace::Glyph& glyph = face.GlyphOf(TakeCodepoint(Utf8));
    const int glyphLeft = extent.Width + glyph.Left;
    left = first ? glyphLeft : std::min(left, glyphLeft);
    right = first ? glyphLeft + glyph.Width : std::max(right, glyphLeft + glyph.Width);
    first = false;
    extent.Width += glyph.Advance;
  }
  if (!first) {
    // One glyph with Left 1, Width 6 and Advance 8 has its ink from 1 to 7, so InkLeft and
    // InkRight are both -1.
    extent.InkLeft = -left;
    extent.InkRight = right - extent.Width;
  }
  return extent;
}

void TextRenderer::Draw(backend::PixelBuffer& Target, const backend::Rect& Clip,
                        const FontStyle& Style, int X, int BaselineY, std::string_view Utf8,
                        std::uint32_t Rgb) {
  FontFace& face = Face(Style);
  if (Target.Pixels == nullptr) return;
  // The box drawn into, in 64 bits so that no clip box overflows.
  const long long left = std::max<long long>(Clip.x, 0);
  const long long top = std::max<long long>(Clip.y, 0);
  const long long right =
      std::min<long long>(static_cast<long long>(Clip.x) + Clip.w, Target.Width);
  const long long bottom =
      std::min<long long>(static_cast<long long>(Clip.y) + Clip.h, Target.Height);
  if (left >= right || top >= bottom) return;

  long long pen = X;
  while (!Utf8.empty()) {
    const FontFace::Glyph& glyph = face.GlyphOf(TakeCodepoint(Utf8));
    const long long glyphX = pen + glyph.Left;
    const long long glyphY = static_cast<long long>(BaselineY) - glyph.Top;
    pen += glyph.Advance;
    const long long x0 = std::max(left, glyphX);
    const long long x1 = std::min(right, glyphX + glyph.Width);
    const long long y0 = std::max(top, glyphY);
    const long long y1 = std::min(bottom, glyphY + glyph.Rows);
    for (long long y = y0; y < y1; ++y) {
      // Coverage rows are Width bytes apart, the target's are Stride pixels apart. The clipped y
      // and x never lie before glyphY and glyphX, so neither offset is negative.
      const std::uint8_t* coverage = glyph.Coverage.data() + (y - glyphY) * glyph.Width;
      std::uint32_t* row = Target.Pixels + y * Target.Stride;
      for (long long x = x0; x < x1; ++x) {
        const std::uint32_t alpha = coverage[x - glyphX];
        if (alpha != 0) row[x] = alpha == FullCoverage ? Rgb & 0xFFFFFF : Blend(row[x], Rgb, alpha);
      }
    }
  }
}

AsciiMetrics TextRenderer::MeasureAscii(const FontStyle& Style) {
  FontFace& face = Face(Style);
  AsciiMetrics metrics;
  metrics.Ascent = face.Ascent();
  metrics.Descent = face.Descent();
  for (char32_t c = FirstPrintableAscii; c <= LastPrintableAscii; ++c) {
    metrics.Advances[c - FirstPrintableAscii] = face.GlyphOf(c).Advance;
  }
  return metrics;
}

}  // namespace vcl::linuxui
