/*
 * Compares pixels read from the X server with the formula that coloured the picture. A test
 * changes the image, pumps so that the painting reaches the server, and then reads single pixels.
 * Since the colour depends on the coordinates, a shifted or stretched picture shows up as a
 * mismatch, and the form's face colour marks where nothing was drawn.
 */
#include <gtest/gtest.h>

#include "ShownTestForm.h"
#include "framework/TBitmap.h"
#include "framework/TPicture.h"

namespace {

// Window coordinates of the scroll box's client area: box at (24, 16), 2-pixel edge.
constexpr int ClientX = 26;
constexpr int ClientY = 18;
constexpr std::uint32_t BtnFace = 0xD4D0C8;  // (212, 208, 200)

class ImageTest : public ShownTestForm {};

TEST_F(ImageTest, AnEmptyPictureDrawsNothing) {
  EXPECT_EQ(fwtest::PixelAt(Window(), ClientX, ClientY), BtnFace);
  EXPECT_EQ(fwtest::PixelAt(Window(), ClientX + 104, ClientY + 104), BtnFace);
  EXPECT_EQ(fwtest::PixelAt(Window(), 5, 5), BtnFace) << "the form erases to its colour";
}

TEST_F(ImageTest, AutoSizeTakesThePicturesSizeAndDrawsIt1To1FromTheTopLeft) {
  AssignPicture(256, 256);
  EXPECT_EQ(form_->Image1->Width(), 256);
  EXPECT_EQ(form_->Image1->Height(), 256);
  fwtest::Pump();
  // Two bars leave 165 x 125 pixels of the box, so (164, 124) is the last visible one. The uneven
  // point (100, 37) would reveal swapped axes.
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {100, 37}, {164, 124}}) {
    EXPECT_EQ(fwtest::PixelAt(Window(), ClientX + x, ClientY + y), Colour(x, y))
        << "picture pixel " << x << ", " << y;
  }

  form_->ScrollBox1->VertScrollBar().SetPosition(8);
  form_->ScrollBox1->HorzScrollBar().SetPosition(91);
  fwtest::Pump();
  EXPECT_EQ(fwtest::PixelAt(Window(), ClientX, ClientY), Colour(91, 8));
  // The view's last pixel shows picture pixel (164 + 91, 124 + 8) = (255, 132).
  EXPECT_EQ(fwtest::PixelAt(Window(), ClientX + 164, ClientY + 124), Colour(255, 132))
      << "the last column in view at the largest position";
}

TEST_F(ImageTest, WithoutAutoSizeThePictureIsClippedNotStretched) {
  // Switched off before the assignment, which would otherwise resize the control to the picture.
  form_->Image1->SetAutoSize(false);
  AssignPicture(256, 256);
  EXPECT_EQ(form_->Image1->Width(), 105);
  fwtest::Pump();
  EXPECT_EQ(fwtest::PixelAt(Window(), ClientX + 104, ClientY + 104), Colour(104, 104));
  EXPECT_EQ(fwtest::PixelAt(Window(), ClientX + 105, ClientY + 10), BtnFace);
  // The box measures the 105-pixel control, not the 256-pixel picture in it, so no bar is needed.
  EXPECT_FALSE(form_->ScrollBox1->VertScrollBar().IsScrollBarVisible());

  // A smaller picture is not centred either.
  AssignPicture(20, 10);
  fwtest::Pump();
  EXPECT_EQ(fwtest::PixelAt(Window(), ClientX, ClientY), Colour(0, 0));
  EXPECT_EQ(fwtest::PixelAt(Window(), ClientX + 19, ClientY + 9), Colour(19, 9));
  // This pixel belonged to the larger picture a moment ago, so it also shows that the old one was
  // erased.
  EXPECT_EQ(fwtest::PixelAt(Window(), ClientX + 20, ClientY + 9), BtnFace);
}

TEST_F(ImageTest, ChangingTheBitmapThroughThePictureRedrawsIt) {
  AssignPicture(16, 16);
  fwtest::Pump();
  // The bitmap keeps red in the lowest byte and PixelAt returns it in the highest. The old pixel
  // is already on the screen, so only a repaint can bring the new one.
  form_->Image1->Picture()->Bitmap()->SetPixel(3, 4, 0x0000FF);  // red
  form_->Image1->Picture()->Changed();
  fwtest::Pump();
  EXPECT_EQ(fwtest::PixelAt(Window(), ClientX + 3, ClientY + 4), 0xFF0000u);
}

}  // namespace
