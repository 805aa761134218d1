// The viewer's main window, driven like a user would: keys, a real mouse click, the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ErrorBoxWatch.h"
#include "FormDriver.h"
#include "framework/TApplication.h"
#include "framework/TKey.h"
#include "framework/TPicture.h"
#include "framework/backend/Backend.h"
#include "image/ImageConstants.h"
#include "ui/Unit1.h"

namespace {

using uitest::DecodedColours;
using uitest::FormDriver;
using uitest::PictureColours;
using uitest::SampleFile;
using vcl::TKey;
using vcl::TScrollCode;

// ScrollBox1's sunken client edge, in pixels on each side.
constexpr int ScrollBoxEdge = 2;

// Grey (3x + 5y) mod 256 in bits 4-11, with noise in the bits the viewer drops.
std::uint16_t GradientSample(int X, int Y) {
  return static_cast<std::uint16_t>(((X ^ Y) & 0xF) << 12 | ((3 * X + 5 * Y) & 0xFF) << 4 |
                                    ((X + Y) & 0xF));
}

// A second picture, different from the first everywhere.
std::uint16_t OtherSample(int X, int Y) {
  return static_cast<std::uint16_t>(((3 * X + 5 * Y) & 0xFF) << 4 ^ 0x800);
}

// The part of a 256 x 256 picture that ScrollBox1 shows at its scroll position.
std::vector<COLORREF> VisiblePart(const std::vector<COLORREF>& Picture) {
  vcl::TScrollBox& box = *ui::Form1->ScrollBox1;
  const int left = box.HorzScrollBar().Position();
  const int top = box.VertScrollBar().Position();
  std::vector<COLORREF> part;
  for (int y = top; y < top + box.ClientHeight(); ++y) {
    for (int x = left; x < left + box.ClientWidth(); ++x) {
      part.push_back(Picture[static_cast<std::size_t>(y * image::ImageSide + x)]);
    }
  }
  return part;
}

// Closes every error box the moment it is up, as a user pressing OK would, and keeps what it
// showed.
class BoxCatcher {
 public:
  BoxCatcher()
      : previous_(fwtest::SetErrorBoxWatcher([this](const fwtest::TShownErrorBox& Box) {
          boxes.push_back(Box);
          fwtest::CloseShownErrorBox();
        })) {}
  ~BoxCatcher() { fwtest::SetErrorBoxWatcher(std::move(previous_)); }
  BoxCatcher(const BoxCatcher&) = delete;
  BoxCatcher& operator=(const BoxCatcher&) = delete;

  std::vector<fwtest::TShownErrorBox> boxes;

 private:
  fwtest::TErrorBoxWatcher previous_;
};

class Form1Test : public ::testing::Test {
 protected:
  Form1Test() { form.WriteSampleFile(gradient); }

  // What the window shows inside ScrollBox1's edge and bars.
  std::vector<COLORREF> ScrollBoxScreen() {
    vcl::TScrollBox& box = *ui::Form1->ScrollBox1;
    return form.Screen(box.Left() + ScrollBoxEdge, box.Top() + ScrollBoxEdge, box.ClientWidth(),
                       box.ClientHeight());
  }

  const std::vector<std::uint8_t> gradient = SampleFile(GradientSample);
  const std::vector<std::uint8_t> other = SampleFile(OtherSample);
  BoxCatcher errors;
  FormDriver form;
};

TEST_F(Form1Test, StartsWithTheFocusOnButton1AndAnEmptyPictureWithoutScrollBars) {
  ui::TForm1& f = *ui::Form1;
  EXPECT_TRUE(f.Button1->Focused());
  EXPECT_EQ(f.ActiveControl(), f.Button1);

  EXPECT_EQ(f.Image1->Parent(), f.ScrollBox1);
  EXPECT_TRUE(f.Image1->Picture()->Empty());
  EXPECT_EQ(f.Image1->Left(), 0);
  EXPECT_EQ(f.Image1->Top(), 0);
  EXPECT_EQ(f.Image1->Width(), 105);
  EXPECT_EQ(f.Image1->Height(), 105);

  EXPECT_FALSE(f.ScrollBox1->HorzScrollBar().IsScrollBarVisible());
  EXPECT_FALSE(f.ScrollBox1->VertScrollBar().IsScrollBarVisible());
  EXPECT_EQ(f.ScrollBox1->ClientWidth(), 181);
  EXPECT_EQ(f.ScrollBox1->ClientHeight(), 141);

  // The empty image draws nothing: the scroll box shows only its background.
  const auto screen = ScrollBoxScreen();
  EXPECT_THAT(screen, ::testing::Each(screen.front()));
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(Form1Test, HasTheLayoutAndPropertiesOfItsFormDescription) {
  ui::TForm1& f = *ui::Form1;
  struct Placed {
    const char* name;
    const vcl::TControl* control;
    const vcl::TControl* parent;
    int left, top, width, height;
  };
  const Placed rows[] = {
      {"Form1", &f, nullptr, 192, 114, 347, 256},
      {"ScrollBox1", f.ScrollBox1, &f, 24, 16, 185, 145},
      {"Image1", f.Image1, f.ScrollBox1, 0, 0, 105, 105},
      {"Button1", f.Button1, &f, 216, 24, 75, 25},
  };
  for (const Placed& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.control, nullptr);
    EXPECT_EQ(row.control->Name(), row.name);
    EXPECT_EQ(row.control->Parent(), row.parent);
    EXPECT_EQ(row.control->Left(), row.left);
    EXPECT_EQ(row.control->Top(), row.top);
    // A window system that places windows itself may size them too (a tiling compositor):
    // there the form's outer size is its choice.
    if (row.control == &f && !vcl::backend::Current().CanPlaceWindows()) continue;
    EXPECT_EQ(row.control->Width(), row.width);
    EXPECT_EQ(row.control->Height(), row.height);
  }

  EXPECT_EQ(f.Caption(), "Form1");
  EXPECT_EQ(f.Color(), vcl::clBtnFace);
  EXPECT_EQ(f.Font().Charset(), 1);  // DEFAULT_CHARSET, a macro where <windows.h> is in
  EXPECT_EQ(f.Font().Color(), vcl::clWindowText);
  EXPECT_EQ(f.Font().Height(), -11) << "the tests' screen has the stored 96 dpi";
  EXPECT_EQ(f.Font().Name(), "MS Sans Serif");
  EXPECT_TRUE(f.Font().Style().empty());
  EXPECT_FALSE(f.OldCreateOrder());
  EXPECT_EQ(f.PixelsPerInch(), 96);
  EXPECT_EQ(f.TextHeight(), 13);

  EXPECT_EQ(f.ScrollBox1->TabOrder(), 0);
  EXPECT_TRUE(f.Image1->AutoSize());
  EXPECT_EQ(f.Button1->Caption(), "Button1");
  EXPECT_EQ(f.Button1->TabOrder(), 1);
  // OnClick is bound to Button1Click: calling it loads the sample file.
  ASSERT_TRUE(f.Button1->OnClick());
  f.Button1->OnClick()(f.Button1);
  EXPECT_EQ(PictureColours(), DecodedColours(gradient));
}

class KeyPressTest : public Form1Test, public ::testing::WithParamInterface<vcl::TKey> {};

TEST_P(KeyPressTest, PressesButton1) {
  form.PressKey(GetParam());
  EXPECT_EQ(form.Clicks(), 1);
  EXPECT_EQ(PictureColours(), DecodedColours(gradient));
}

INSTANTIATE_TEST_SUITE_P(SpaceAndEnter, KeyPressTest,
                         ::testing::Values(vcl::TKey::Space, vcl::TKey::Enter));

TEST_F(Form1Test, HoldingSpaceReadsTheFileOnceWhenItIsReleased) {
  const int presses = form.HoldSpace(std::chrono::milliseconds(600));
  EXPECT_GE(presses, 5) << "the held key repeated again and again";
  EXPECT_EQ(form.Clicks(), 1);
  EXPECT_EQ(PictureColours(), DecodedColours(gradient));
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(Form1Test, AClickShowsTheDecodedPictureWithBothScrollBars) {
  form.ClickButton();
  ui::TForm1& f = *ui::Form1;
  const auto expected = DecodedColours(gradient);

  EXPECT_EQ(f.Image1->Picture()->Width(), image::ImageSide);
  EXPECT_EQ(f.Image1->Picture()->Height(), image::ImageSide);
  EXPECT_EQ(f.Image1->Width(), image::ImageSide);
  EXPECT_EQ(f.Image1->Height(), image::ImageSide);
  EXPECT_EQ(PictureColours(), expected);

  vcl::TControlScrollBar& horz = f.ScrollBox1->HorzScrollBar();
  vcl::TControlScrollBar& vert = f.ScrollBox1->VertScrollBar();
  ASSERT_TRUE(horz.IsScrollBarVisible());
  ASSERT_TRUE(vert.IsScrollBarVisible());
  // Both bars take the same thickness off the 181 x 141 client area.
  EXPECT_LT(f.ScrollBox1->ClientWidth(), 181);
  EXPECT_EQ(181 - f.ScrollBox1->ClientWidth(), 141 - f.ScrollBox1->ClientHeight());

  // Drawn 1:1 from the top-left corner of the scroll box.
  EXPECT_EQ(ScrollBoxScreen(), VisiblePart(expected));

  // The bars' own "bottom" commands go to the ends: the last row and column come into view.
  horz.ScrollMessage(TScrollCode::scBottom);
  vert.ScrollMessage(TScrollCode::scBottom);
  form.Flush();
  EXPECT_EQ(horz.Position(), image::ImageSide - f.ScrollBox1->ClientWidth());
  EXPECT_EQ(vert.Position(), image::ImageSide - f.ScrollBox1->ClientHeight());
  EXPECT_EQ(ScrollBoxScreen(), VisiblePart(expected));
  EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(Form1Test, AChangedFileShowsAtTheNextClickAndTheScrollPositionStays) {
  form.ClickButton();
  vcl::TScrollBox& box = *ui::Form1->ScrollBox1;
  box.HorzScrollBar().SetPosition(40);
  box.VertScrollBar().SetPosition(30);

  form.WriteSampleFile(other);
  form.ClickButton();

  const auto expected = DecodedColours(other);
  EXPECT_EQ(PictureColours(), expected);
  EXPECT_EQ(box.HorzScrollBar().Position(), 40);
  EXPECT_EQ(box.VertScrollBar().Position(), 30);
  EXPECT_EQ(ScrollBoxScreen(), VisiblePart(expected));
}

TEST_F(Form1Test, AMissingFileIsReportedAndThePictureStays) {
  form.ClickButton();
  form.RemoveSampleFile();
  form.ClickButton();

  ASSERT_EQ(errors.boxes.size(), 1u);
  const fwtest::TShownErrorBox& box = errors.boxes.front();
  EXPECT_EQ(box.Text, "Cannot open file 1.ima.");
  // The caption is the application's title: "imaview" for the program, the test's own name here.
  EXPECT_EQ(box.Caption, vcl::Application->Title());
  EXPECT_TRUE(box.StopIcon);
  EXPECT_THAT(box.Buttons, ::testing::ElementsAre("OK"));

  const auto expected = DecodedColours(gradient);
  EXPECT_EQ(PictureColours(), expected);
  EXPECT_EQ(ScrollBoxScreen(), VisiblePart(expected));

  // After OK the window goes on: the focus is back on the button and the next press works.
  EXPECT_TRUE(ui::Form1->Button1->Focused());
  form.WriteSampleFile(other);
  form.PressKey(TKey::Space);
  EXPECT_EQ(PictureColours(), DecodedColours(other));
  EXPECT_EQ(errors.boxes.size(), 1u);
}

TEST_F(Form1Test, AShortFileIsRefusedAndThePictureStays) {
  form.ClickButton();
  auto shortFile = other;
  shortFile.pop_back();
  form.WriteSampleFile(shortFile);
  form.ClickButton();

  ASSERT_EQ(errors.boxes.size(), 1u);
  EXPECT_THAT(errors.boxes.front().Text, ::testing::HasSubstr(image::SampleFileName));
  const auto expected = DecodedColours(gradient);
  EXPECT_EQ(PictureColours(), expected);
  EXPECT_EQ(ScrollBoxScreen(), VisiblePart(expected));
}

TEST_F(Form1Test, ArrowKeysMoveTheFocusBetweenButton1AndScrollBox1AndTabReturnsIt) {
  ui::TForm1& f = *ui::Form1;
  for (const TKey arrow : {TKey::Right, TKey::Down, TKey::Left, TKey::Up}) {
    SCOPED_TRACE(static_cast<int>(arrow));
    form.PressKey(arrow);
    EXPECT_TRUE(f.ScrollBox1->Focused());
    // Enter and Space do nothing while the scroll box has the focus.
    form.PressKey(TKey::Space);
    form.PressKey(TKey::Enter);
    EXPECT_EQ(form.Clicks(), 0);
    form.PressKey(arrow);
    EXPECT_TRUE(f.Button1->Focused());
  }

  form.PressKey(TKey::Down);
  ASSERT_TRUE(f.ScrollBox1->Focused());
  form.PressKey(TKey::Tab);
  EXPECT_TRUE(f.Button1->Focused());
  // Button1 is the only tab stop: Tab keeps the focus on it.
  form.PressKey(TKey::Tab);
  EXPECT_TRUE(f.Button1->Focused());
  EXPECT_TRUE(f.Image1->Picture()->Empty());
}

}  // namespace
