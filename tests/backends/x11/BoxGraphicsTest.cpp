// A box of a window drawn on its own: what it shows equals the same box of the whole window drawn
// at once, and a picture that covers it is sent from the picture's own memory.
#include "backends/x11/BoxGraphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/BitmapImage.h"

namespace {

using vcl::backend::FontSpec;
using vcl::backend::PixelBuffer;
using vcl::backend::Point;
using vcl::backend::Rect;
using vcl::backend::Rgb;
using vcl::backend::TextExtent;

// The box tests use the window's width as the row length of the reference picture too, so window
// pixel (x, y) is at y * 40 + x.
constexpr int WindowWidth = 40;
constexpr int WindowHeight = 30;

// Text as a block of its colour, 2 pixels a character, from the pen up to the baseline.
class BlockText : public vcl::backend::TextRasterizer {
 public:
  TextExtent Measure(const FontSpec&, std::string_view Utf8) override {
    return {2 * static_cast<int>(Utf8.size()), 4, 1, 0, 0};
  }
  void Draw(PixelBuffer& Target, const Rect& Clip, const FontSpec& Font, Point Baseline,
            std::string_view Utf8, Rgb Colour) override {
    // Cut to the clip and then to the buffer, so that no write lands outside its memory. "Button1"
    // with its pen at (6, 12) is 14 pixels wide and fills columns 6 to 19 of rows 8 to 11; the
    // baseline's own row stays unpainted.
    const Rect run = Intersection(
        Intersection({Baseline.x, Baseline.y - 4, Measure(Font, Utf8).Width, 4}, Clip),
        {0, 0, Target.Width, Target.Height});
    for (int y = run.y; y < run.Bottom(); ++y) {
      for (int x = run.x; x < run.Right(); ++x) Target.Pixels[y * Target.Stride + x] = Colour;
    }
  }
};

// A picture whose every pixel differs.
class Gradient : public vcl::BitmapImage {
 public:
  Gradient(int Width, int Height) : BitmapImage(Width, Height) {
    // Distinct values show a copy that is off by a single pixel. The largest picture here ends at
    // 1999 * 977 = 1953023, which still fits in 24 bits of colour.
    for (int i = 0; i < Width * Height; ++i) Pixels()[i] = static_cast<std::uint32_t>(i * 977);
  }
};

// Everything the core draws with, inside and across clips.
void Scene(vcl::backend::GraphicsDriver& G, const vcl::BitmapImage& Picture) {
  // The background reaches every pixel of the window, so each box inside it has something to show.
  G.FillRect({0, 0, WindowWidth, WindowHeight}, 0xD4D0C8);
  G.Line({1, 2}, {38, 2}, 0x808080);
  G.Line({3, 1}, {3, 28}, 0x404040);
  G.PushClip({5, 5, 20, 18});
  // From (2, 3) a 24 by 24 picture has only 22 by 21 pixels left, fewer than the 30 by 30 asked
  // for, and the clip cuts into them as well.
  G.DrawImage(Picture, {2, 3, 30, 30}, {4, 6});
  G.DrawTextRun({}, {6, 12}, "Button1", 0x000000);
  G.PopClip();
  G.FrameRect({22, 4, 15, 20}, 0xFFFFFF);
  G.FocusRect({24, 6, 11, 16});
  G.DrawTextRun({}, {25, 27}, "OK", 0x0000FF);
}

std::vector<std::uint32_t> WholeWindow(BlockText& Text, const vcl::BitmapImage& Picture) {
  std::vector<std::uint32_t> pixels(WindowWidth * WindowHeight);
  vcl::backend::PixelGraphics whole({pixels.data(), WindowWidth, WindowHeight, WindowWidth}, Text);
  Scene(whole, Picture);
  return pixels;
}

class BoxGraphicsBands : public testing::TestWithParam<Rect> {};

// Both drawings take window coordinates, but the band's result starts at the box's corner: for the
// box {9, 10, 12, 9} its first pixel is compared with whole[10 * 40 + 9].
TEST_P(BoxGraphicsBands, ShowWhatTheWholeWindowShowsThere) {
  BlockText text;
  const Gradient picture(24, 24);
  const std::vector<std::uint32_t> whole = WholeWindow(text, picture);
  const Rect box = GetParam();
  vcl::x11::BoxGraphics band(box, text);
  Scene(band, picture);
  const auto drawn = band.Result();
  ASSERT_NE(drawn.Pixels, nullptr);
  for (int y = 0; y < box.h; ++y) {
    for (int x = 0; x < box.w; ++x) {
      ASSERT_EQ(drawn.Pixels[y * drawn.Stride + x], whole[(box.y + y) * WindowWidth + box.x + x])
          << "at " << box.x + x << "," << box.y + y;
    }
  }
}

// The box {9, 10, 12, 9} lies wholly under the clipped picture and has text drawn over it
// afterwards. The single pixel (23, 5) lies one row above the picture and just inside the frame's
// corner.
INSTANTIATE_TEST_SUITE_P(X11, BoxGraphicsBands,
                         testing::Values(Rect{0, 0, WindowWidth, WindowHeight},
                                         Rect{0, 0, WindowWidth, 7}, Rect{0, 7, WindowWidth, 7},
                                         Rect{0, 28, WindowWidth, 2}, Rect{9, 10, 12, 9},
                                         Rect{23, 5, 1, 1}));

TEST(BoxGraphics, APictureThatCoversTheBoxIsSentFromItsOwnMemory) {
  BlockText text;
  const Gradient picture(50, 40);
  vcl::x11::BoxGraphics box({10, 20, 8, 6}, text);
  box.FillRect({0, 0, 100, 100}, 0xFF0000);
  box.DrawImage(picture, {0, 0, 50, 40}, {5, 15});  // covers the box from (5, 5) of the picture
  auto drawn = box.Result();
  // Equal addresses, not just equal colours, prove that nothing was copied; the picture therefore
  // has to outlive the use of the result. Box corner (10, 20) less picture corner (5, 15) gives
  // (5, 5).
  EXPECT_EQ(drawn.Pixels, picture.Pixels() + 5 * 50 + 5);
  EXPECT_EQ(drawn.Stride, 50);

  // Drawn over afterwards: the picture is copied into the box's memory first.
  box.FillRect({12, 21, 2, 2}, 0x00FF00);
  drawn = box.Result();
  // The rows are now as long as the box is wide, so a reader must take the stride from each new
  // result.
  EXPECT_EQ(drawn.Stride, 8);
  EXPECT_EQ(drawn.Pixels[0], picture.Pixels()[5 * 50 + 5]);
  // Window pixel (12, 21) is (2, 1) in the box.
  EXPECT_EQ(drawn.Pixels[1 * 8 + 2], 0x00FF00u);
  EXPECT_EQ(drawn.Pixels[5 * 8 + 7], picture.Pixels()[10 * 50 + 12]);
}

// The copy of the picture has to fill the whole box although a clip is set, while the fill that
// caused it stays in the clip's 2 by 2 pixels. Pixel (3, 3) tells: it would be red if the new
// memory had lost the clip.
TEST(BoxGraphics, MemoryMadeInsideAClipKeepsTheClip) {
  BlockText text;
  const Gradient picture(4, 4);
  vcl::x11::BoxGraphics box({0, 0, 4, 4}, text);
  box.DrawImage(picture, {0, 0, 4, 4}, {0, 0});
  box.PushClip({0, 0, 2, 2});
  box.FillRect({0, 0, 4, 4}, 0xFF0000);  // the first drawing that needs memory
  box.PopClip();
  const auto drawn = box.Result();
  EXPECT_EQ(drawn.Pixels[0], 0xFF0000u);
  EXPECT_EQ(drawn.Pixels[3 * 4 + 3], picture.Pixels()[3 * 4 + 3]);
}

// The picture hides 16 of the 64 pixels, so the earlier red has to survive around it.
TEST(BoxGraphics, APictureThatLeavesPartOfTheBoxIsCopied) {
  BlockText text;
  const Gradient picture(4, 4);
  vcl::x11::BoxGraphics box({0, 0, 8, 8}, text);
  box.FillRect({0, 0, 8, 8}, 0xFF0000);
  box.DrawImage(picture, {0, 0, 4, 4}, {2, 2});
  const auto drawn = box.Result();
  EXPECT_EQ(drawn.Stride, 8);
  EXPECT_EQ(drawn.Pixels[0], 0xFF0000u);
  EXPECT_EQ(drawn.Pixels[2 * 8 + 2], picture.Pixels()[0]);
}

// Each drawing misses by a little: the first fill ends at column 9, the clip ends at 11 where the
// second fill starts at 12, and the line runs in row 16 below the box's last row, 14. A null
// result means there is nothing to send.
TEST(BoxGraphics, NothingThatReachesTheBoxSendsNothing) {
  BlockText text;
  vcl::x11::BoxGraphics box({10, 10, 5, 5}, text);
  box.FillRect({0, 0, 10, 30}, 0xFF0000);
  box.PushClip({0, 0, 12, 12});
  box.FillRect({12, 12, 3, 3}, 0xFF0000);  // clipped away
  box.PopClip();
  box.Line({0, 16}, {30, 16}, 0);
  EXPECT_EQ(box.Result().Pixels, nullptr);
}

}  // namespace
