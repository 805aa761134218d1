// Text measured and drawn into memory: extents, bad input, clipping, placement on the baseline
// and blending. The widths' equality with Xft is XftMetricsTest's, under an X server.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/linux/TextRenderer.h"

namespace {

using vcl::backend::PixelBuffer;
using vcl::linuxui::FirstPrintableAscii;
using vcl::linuxui::FontStyle;
using vcl::linuxui::TextRenderer;

constexpr std::uint32_t White = 0xFFFFFF, Black = 0x000000, Red = 0xFF0000, Blue = 0x0000FF;
// Its top byte is set, unlike in the colours above, so a stray write of one of them cannot pass
// for an untouched pixel.
constexpr std::uint32_t Guard = 0xFF123456;  // outside the buffer's width and height
const FontStyle Normal{14};

// A Width x Height buffer inside a larger block whose extra columns and rows must stay Guard.
class Canvas {
 public:
  // The whole block starts as Guard, then the visible part is filled. A 50 x 30 canvas has 58 x 38
  // pixels, with 8 spare columns on the right and 8 spare rows below.
  Canvas(int Width, int Height, std::uint32_t Fill)
      : Width_(Width), Height_(Height), Block_((Width + Margin) * (Height + Margin), Guard) {
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) At(x, y) = Fill;
    }
  }
  // The last value is the length of a row in the block, margin included. The buffer points into
  // Block_, so the canvas must outlive it.
  PixelBuffer Buffer() { return {Block_.data(), Width_, Height_, Width_ + Margin}; }
  // Not range-checked: an X from Width_ up reaches the guard columns.
  std::uint32_t& At(int X, int Y) { return Block_[Y * (Width_ + Margin) + X]; }
  // Turns each index back into a column and row. In a canvas 50 wide, index 57 is column 57 of row
  // 0, a guard pixel, and that is also where a write one pixel left of row 1 would land. Writes
  // above row 0 fall outside the block and are not seen here.
  bool GuardIntact() const {
    for (std::size_t i = 0; i < Block_.size(); ++i) {
      const int x = static_cast<int>(i % (Width_ + Margin));
      const int y = static_cast<int>(i / (Width_ + Margin));
      if ((x >= Width_ || y >= Height_) && Block_[i] != Guard) return false;
    }
    return true;
  }
  int Width() const { return Width_; }
  int Height() const { return Height_; }

 private:
  static constexpr int Margin = 8;
  int Width_, Height_;
  std::vector<std::uint32_t> Block_;
};

class LinuxTextRenderer : public testing::Test {
 protected:
  TextRenderer Text;
};

TEST_F(LinuxTextRenderer, WidthIsTheSumOfTheAdvances) {
  const auto ascii = Text.MeasureAscii(Normal);
  const std::string word = "Button1 OK";
  int sum = 0;
  // Advances begins at the first printable character, so the word must hold printable ASCII alone.
  // Equality with the sum also means that no kerning is applied between letters.
  for (char c : word) sum += ascii.Advances[static_cast<char32_t>(c) - FirstPrintableAscii];
  const auto extent = Text.Measure(Normal, word);
  EXPECT_EQ(extent.Width, sum);
  EXPECT_EQ(extent.Ascent, ascii.Ascent);
  EXPECT_EQ(extent.Descent, ascii.Descent);
  EXPECT_GT(ascii.Ascent, ascii.Descent);
  EXPECT_GT(ascii.Descent, 0);
  EXPECT_GT(Text.Measure({14, true}, word).Width, extent.Width);
  EXPECT_GT(Text.Measure({22}, word).Width, extent.Width);

  // Empty text has no width but keeps the font's ascent, so a line's height does not depend on its
  // content.
  const auto empty = Text.Measure(Normal, "");
  EXPECT_EQ(empty.Width, 0);
  EXPECT_EQ(empty.Ascent, ascii.Ascent);
}

TEST_F(LinuxTextRenderer, InvalidUtf8CountsAsReplacementCharacters) {
  const std::string replaced = "a\uFFFD\uFFFDb";
  // The byte FF gives one replacement and the cut-short pair E2 82 gives another, two in all. The
  // literal is split because the b would otherwise be read as a further hex digit of \x82.
  const std::string invalid =
      "a\xFF\xE2\x82"
      "b";
  EXPECT_EQ(Text.Measure(Normal, invalid).Width, Text.Measure(Normal, replaced).Width);
  Canvas fromInvalid(60, 24, White), fromReplaced(60, 24, White);
  auto a = fromInvalid.Buffer(), b = fromReplaced.Buffer();
  Text.Draw(a, {0, 0, 60, 24}, Normal, 1, 17, invalid, Black);
  Text.Draw(b, {0, 0, 60, 24}, Normal, 1, 17, replaced, Black);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 60; ++x) ASSERT_EQ(fromInvalid.At(x, y), fromReplaced.At(x, y));
  }
}

TEST_F(LinuxTextRenderer, MissingGlyphsShowAsBoxesThatTakeRoom) {
  // A private-use codepoint, chosen because fonts are not expected to have a glyph for it.
  const std::string privateUse = "\U0010FFFD";
  EXPECT_GT(Text.Measure(Normal, privateUse).Width, 0);
  Canvas canvas(30, 24, White);
  auto buffer = canvas.Buffer();
  Text.Draw(buffer, {0, 0, 30, 24}, Normal, 2, 17, privateUse, Black);
  int inked = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 30; ++x) inked += canvas.At(x, y) != White;
  }
  EXPECT_GT(inked, 0);
}

// An H's ink ends on the row above the baseline, starts at the pen (near enough) and reaches up
// to the cap height; a 'g' goes below the baseline, within the descent.
TEST_F(LinuxTextRenderer, GlyphsSitOnTheBaseline) {
  constexpr int Baseline = 20, PenX = 5;
  Canvas canvas(40, 30, White);
  auto buffer = canvas.Buffer();
  Text.Draw(buffer, {0, 0, 40, 30}, Normal, PenX, Baseline, "Hg", Black);
  const int hWidth = Text.Measure(Normal, "H").Width;
  // The starting values lie outside the 40 x 30 canvas, so if nothing is drawn the checks below
  // fail.
  int lowestH = -1, highestH = 99, leftmost = 99, lowestG = -1;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Black on white leaves 255 where there is no ink and 0 under full ink, so a low byte below
      // 128 means at least half covered. Fainter edge pixels would blur the measured bounds.
      if ((canvas.At(x, y) & 0xFF) >= 0x80) continue;  // less than half covered
      // The g's pen starts where the H's advance ends, so this column separates the ink of the two
      // letters.
      if (x < PenX + hWidth) {
        lowestH = std::max(lowestH, y);
        highestH = std::min(highestH, y);
        leftmost = std::min(leftmost, x);
      } else {
        lowestG = std::max(lowestG, y);
      }
    }
  }
  // Rows grow downwards and the baseline row itself lies below the H. With the baseline at 20 the
  // H ends on row 19 and must reach row 12 or higher, at least 8 rows tall.
  EXPECT_EQ(lowestH, Baseline - 1);
  EXPECT_GE(highestH, Baseline - Text.Measure(Normal, "H").Ascent);
  EXPECT_LE(highestH, Baseline - 8);
  EXPECT_GE(leftmost, PenX);
  EXPECT_LE(leftmost, PenX + 2);
  EXPECT_GT(lowestG, Baseline);
  EXPECT_LT(lowestG, Baseline + Text.Measure(Normal, "g").Descent);
}

TEST_F(LinuxTextRenderer, BlendsTheColourOverWhatIsThere) {
  Canvas canvas(60, 30, Blue);
  auto buffer = canvas.Buffer();
  Text.Draw(buffer, {0, 0, 60, 30}, {22, true}, 2, 22, "Wow", Red);
  int full = 0, partial = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      const std::uint32_t pixel = canvas.At(x, y);
      const std::uint32_t red = pixel >> 16, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
      // Checked first because red is taken as pixel >> 16 without a mask and would include a
      // nonzero top byte.
      ASSERT_EQ(pixel >> 24, 0u);
      ASSERT_EQ(green, 0u);
      // Blending moves the pixel from blue to red by its coverage, so what one gains the other
      // loses. At about half coverage that is 128 and 127; the tolerance of 1 allows for rounding.
      ASSERT_NEAR(red + blue, 255u, 1u);
      full += pixel == Red;
      partial += pixel != Red && pixel != Blue;
    }
  }
  EXPECT_GT(full, 0);
  EXPECT_GT(partial, 0);  // anti-aliased edges
}

struct ClipCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* Name;
  vcl::backend::Rect Clip;
  int X, BaselineY;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one from LinuxTextRenderer.
class TextClipping : public LinuxTextRenderer, public testing::WithParamInterface<ClipCase> {};

// Nothing outside the clip box or the buffer changes, wherever the text and the box are.
TEST_P(TextClipping, TouchesOnlyTheClipBoxInsideTheBuffer) {
  const ClipCase& c = GetParam();
  Canvas canvas(50, 30, White);
  auto buffer = canvas.Buffer();
  Text.Draw(buffer, c.Clip, {22, true}, c.X, c.BaselineY, "Wg\u00C4\u20AC|", Black);
  // A second size, 9 rows lower, with an invalid byte in the text, so replacement characters are
  // clipped as well.
  Text.Draw(buffer, c.Clip, {17}, c.X, c.BaselineY + 9, "\u00FF\xFFjy", Black);
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // The box is half-open: {10, 5, 20, 12} covers columns 10 to 29 and rows 5 to 16. The sums
      // are plain int, so a new case must keep x + w and y + h in range.
      const bool inClip =
          x >= c.Clip.x && x < c.Clip.x + c.Clip.w && y >= c.Clip.y && y < c.Clip.y + c.Clip.h;
      if (!inClip) {
        ASSERT_EQ(canvas.At(x, y), White) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(canvas.GuardIntact());
}

// The extreme cases still fit in int here: HugeBox ends at -2000000000 + 2147483647 = 147483647.
// Drawing has to keep its own sums from overflowing on such positions too.
INSTANTIATE_TEST_SUITE_P(
    Linux, TextClipping,
    testing::Values(ClipCase{"InnerBox", {10, 5, 20, 12}, 2, 20},
                    ClipCase{"PenLeftOfBuffer", {0, 0, 50, 30}, -15, 18},
                    ClipCase{"PastRightAndBottom", {0, 0, 50, 30}, 40, 28},
                    ClipCase{"BoxLargerThanBuffer", {-100, -100, 1000, 1000}, 30, 25},
                    ClipCase{"AboveTheBuffer", {0, 0, 50, 30}, 5, -2},
                    ClipCase{"FarAway", {0, 0, 50, 30}, 2000000000, -2000000000},
                    ClipCase{"HugeBox", {-2000000000, -2000000000, 2147483647, 2147483647}, 3, 20},
                    ClipCase{"EmptyBox", {10, 10, 0, 5}, 5, 20}),
    [](const testing::TestParamInfo<ClipCase>& Info) { return Info.param.Name; });

TEST_F(LinuxTextRenderer, BadSizesAreRefused) {
  EXPECT_THROW(Text.Measure({0}, "x"), std::invalid_argument);
  PixelBuffer none{};
  // The size is checked even though the buffer has no pixels, so a bad style is reported wherever
  // it is drawn. With a valid size the same empty buffer is accepted.
  EXPECT_THROW(Text.Draw(none, {0, 0, 1, 1}, {-3}, 0, 0, "x", Black), std::invalid_argument);
  Text.Draw(none, {0, 0, 1, 1}, Normal, 0, 0, "x", Black);  // no pixels: nothing to do
}

}  // namespace
