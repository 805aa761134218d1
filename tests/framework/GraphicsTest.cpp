/*
 * Pins down how a bitmap stores its pixels and when two bitmaps may use the same ones. The tests
 * size a TBitmap, write through its canvas handle with SetPixel and read back with Pixel, which
 * shows whether a write landed, was refused or hit a neighbour. Assign lets a second bitmap or a
 * TPicture share pixels with its source; the sharing ends when either side writes. A canvas handle
 * taken before the sharing is therefore asked for again before the next write.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "framework/TBitmap.h"
#include "framework/TCanvas.h"
#include "framework/TPicture.h"
#include "framework/Windows.h"

namespace vcl {
namespace {

constexpr COLORREF White = 0x00FFFFFF;

TEST(TBitmap, GrowsWhiteWidthThenHeightAndKeepsWhatStillFits) {
  TBitmap bitmap;
  EXPECT_EQ(bitmap.Image(), nullptr);
  bitmap.SetWidth(256);
  EXPECT_EQ(bitmap.Image(), nullptr) << "256 x 0 holds no pixels";
  bitmap.SetHeight(256);
  ASSERT_NE(bitmap.Image(), nullptr);
  for (int i = 0; i < 256 * 256; ++i) ASSERT_EQ(bitmap.Pixel(i % 256, i / 256), White) << i;

  // Column 2 is the last one that a width of 3 keeps. The resize narrows and heightens in one
  // call, so the row length changes under the kept pixel: counted row by row, it moves from index
  // 1 * 256 + 2 = 258 to 1 * 3 + 2 = 5.
  ASSERT_TRUE(bitmap.SetPixel(2, 1, 0x123456));
  bitmap.SetSize(3, 300);
  EXPECT_EQ(bitmap.Pixel(2, 1), 0x123456u);
  EXPECT_EQ(bitmap.Pixel(2, 299), White);
  bitmap.SetWidth(2);
  bitmap.SetWidth(3);
  EXPECT_EQ(bitmap.Pixel(2, 1), White) << "a pixel cut off does not come back";
}

TEST(SetPixel, WritesOnePixelOfTheCanvasBitmap) {
  TBitmap bitmap;
  bitmap.SetSize(4, 3);
  const HDC dc = bitmap.Canvas()->Handle();
  EXPECT_EQ(dc, bitmap.Canvas()->Handle());

  EXPECT_EQ(SetPixel(dc, 3, 2, 0x00804020), 0x00804020u);
  EXPECT_EQ(bitmap.Pixel(3, 2), 0x00804020u);
#ifdef IMAVIEW_WINDOWS_STAND_IN
  // What GDI's own SetPixel answers for a bad colour or outside the bitmap differs between
  // Windows and Wine.
  EXPECT_EQ(SetPixel(dc, 0, 0, 0xFF0000FF), 0x000000FFu) << "the top byte is not a colour";
  // Each edge is passed by one and by the integer extremes. The last pair, 4,-1, would give the
  // index -1 * 4 + 4 = 0 in a bitmap 4 wide, so checking the index alone would let it write pixel
  // 0,0.
  for (const auto& [x, y] : {std::pair{-1, 0},
                             {0, -1},
                             {4, 0},
                             {0, 3},
                             {INT_MIN, 0},
                             {0, INT_MIN},
                             {INT_MAX, 0},
                             {0, INT_MAX},
                             {4, -1}}) {
    EXPECT_EQ(SetPixel(dc, x, y, 0), CLR_INVALID) << x << "," << y;
  }
  EXPECT_EQ(SetPixel(nullptr, 0, 0, 0), CLR_INVALID);
  // Of the 4 * 3 = 12 pixels, 3,2 and 0,0 were coloured, which leaves 10 white.
  int whites = 0;
  for (int i = 0; i < 12; ++i) whites += bitmap.Pixel(i % 4, i / 4) == White;
  EXPECT_EQ(whites, 10) << "only the two valid calls wrote";
#endif
}

#ifdef IMAVIEW_WINDOWS_STAND_IN
// Our stand-in's handle points at the pixels themselves; GDI's is a system object that the
// program never keeps across an Assign, so this holds for the stand-in alone.
TEST(SetPixel, AHandleFromBeforeTheBitmapWasSharedSetsNothingUntilAskedForAgain) {
  TBitmap source;
  source.SetSize(2, 2);
  const HDC early = source.Canvas()->Handle();
  TBitmap copy;
  copy.Assign(&source);

  EXPECT_EQ(SetPixel(early, 0, 0, 0x0000FF), CLR_INVALID) << "it would change the copy too";
  EXPECT_EQ(copy.Pixel(0, 0), White);

  const HDC again = source.Canvas()->Handle();
  EXPECT_EQ(SetPixel(again, 0, 0, 0x0000FF), 0x0000FFu);
  EXPECT_EQ(source.Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(copy.Pixel(0, 0), White) << "the source got pixels of its own";
  EXPECT_FALSE(copy.SharesPixelsWith(source));
}
#endif

TEST(TPicture, AssignSharesThePixelsUntilOneSideWrites) {
  auto source = std::make_unique<TBitmap>();
  source->SetSize(2, 2);
  SetPixel(source->Canvas()->Handle(), 0, 0, 0x000000FF);

  TPicture picture;
  int changes = 0;
  // Counts notifications: one for each of the three Assign calls, the one with null included, and
  // none for the SetPixel writes between them.
  picture.SetOnChange([&] { ++changes; });
  EXPECT_TRUE(picture.Empty());
  picture.Assign(source.get());
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Width(), 2);
  EXPECT_EQ(picture.Height(), 2);
  EXPECT_TRUE(picture.Bitmap()->SharesPixelsWith(*source));
  EXPECT_EQ(picture.Bitmap()->Image(), source->Image()) << "nothing copied";

  // The handle is fetched anew because the source shares its pixels since the Assign.
  SetPixel(source->Canvas()->Handle(), 1, 1, 0x0000FF00);
  EXPECT_FALSE(picture.Bitmap()->SharesPixelsWith(*source));
  EXPECT_EQ(picture.Bitmap()->Pixel(1, 1), White) << "the picture keeps what was assigned";
  EXPECT_EQ(picture.Bitmap()->Pixel(0, 0), 0x000000FFu);

  picture.Assign(source.get());
  source.reset();  // the caller may free its bitmap at once
  EXPECT_EQ(picture.Bitmap()->Pixel(1, 1), 0x0000FF00u);
  EXPECT_EQ(changes, 2);

  TBitmap other;
  other.Assign(picture.Bitmap());
  SetPixel(picture.Bitmap()->Canvas()->Handle(), 0, 1, 0);
  EXPECT_EQ(other.Pixel(0, 1), White) << "writes through the picture copy too";

  picture.Assign(nullptr);
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace vcl
