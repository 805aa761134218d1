// Two thousand clicks and a hundred error boxes through the real window, with the books kept on
// every GDI object the program makes: under Wine GetGuiResources answers 0, and a leaked object
// would show only once Wine's handle table (65,536 entries) runs out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ErrorBoxWatch.h"
#include "FormDriver.h"
#include "SampleFileFaults.h"
#include "TempDir.h"
#include "image/ImageConstants.h"
#include "win32/GdiObjectLedger.h"

namespace {

using ::testing::Contains;

constexpr int Clicks = 2000;
// Every 20th click meets a faulty file: 100 boxes, alternately a missing file, refused before
// any object is made, and a short one, refused after the click has made its bitmap.
constexpr int FaultEvery = 20;
const char* const CannotOpen = "Cannot open file 1.ima.";
const char* const TooShort = "1.ima holds 131071 bytes; a 256 x 256 picture needs 131072.";

TEST(GdiObjects, ClicksAndErrorBoxesDeleteEveryObjectTheyMake) {
  std::optional<uitest::FormDriver> form(std::in_place);  // its folder is the current one
  int missingBoxes = 0;
  int shortBoxes = 0;
  std::vector<std::string> otherBoxes;
  struct WatcherScope {
    fwtest::TErrorBoxWatcher previous;
    ~WatcherScope() { fwtest::SetErrorBoxWatcher(std::move(previous)); }
  } watcher{fwtest::SetErrorBoxWatcher([&](const fwtest::TShownErrorBox& Box) {
    if (Box.Text == CannotOpen) {
      ++missingBoxes;
    } else if (Box.Text == TooShort) {
      ++shortBoxes;
    } else {
      otherBoxes.push_back(Box.Text);
    }
    fwtest::CloseShownErrorBox();
  })};
  const auto picture = uitest::SampleFile(
      [](int X, int Y) { return static_cast<std::uint16_t>((X * 5 + Y * 11) << 4 | 0x6000); });
  form->WriteSampleFile(picture);
  const std::filesystem::path goodFolder = std::filesystem::current_path();
  const testsupport::TempDir missingFolder;
  const testsupport::TempDir shortFolder;
  shortFolder.Write(image::SampleFileName, reliability::FaultFile(image::SampleBytes - 1));

  // After the form is up: its fonts are made once for the whole process.
  reliability::GdiObjectLedger ledger;
  for (const char* used :
       {"CreateCompatibleDC", "CreateDIBSection", "CreateFontIndirectW", "CreateSolidBrush",
        "DeleteObject", "DeleteDC", "GetDC", "ReleaseDC", "BeginPaint", "EndPaint"}) {
    EXPECT_THAT(ledger.Watched(), Contains(used));
  }

  int liveAfterFirst = 0;
  for (int click = 1; click <= Clicks; ++click) {
    const int fault = click % FaultEvery == 0 ? click / FaultEvery : 0;
    std::filesystem::current_path(fault == 0       ? goodFolder
                                  : fault % 2 == 1 ? missingFolder.Path()
                                                   : shortFolder.Path());
    // The mouse, not Space: without a window manager Wine at times leaves no window active
    // once a box is gone, and a key would press nothing.
    form->ClickButton();  // returns once the click was handled
    if (click == 1) liveAfterFirst = ledger.Live();
  }
  std::filesystem::current_path(goodFolder);

  std::printf(
      "gdi objects: %lld made, %lld deleted, %d live after the first click, %d at the end\n",
      static_cast<long long>(ledger.Made()), static_cast<long long>(ledger.Deleted()),
      liveAfterFirst, ledger.Live());
  ::testing::Test::RecordProperty("gdi_objects_made", std::to_string(ledger.Made()));
  EXPECT_EQ(form->Clicks(), Clicks);
  EXPECT_EQ(missingBoxes, Clicks / FaultEvery / 2);
  EXPECT_EQ(shortBoxes, Clicks / FaultEvery / 2);
  EXPECT_EQ(otherBoxes, std::vector<std::string>{});
  EXPECT_EQ(uitest::PictureColours(), uitest::DecodedColours(picture));
  // Every click that read the file made a bitmap, the short ones too.
  EXPECT_GE(ledger.Made(), Clicks - missingBoxes);
  EXPECT_EQ(ledger.Live(), liveAfterFirst);
  EXPECT_EQ(ledger.FailedDeletes(), 0);
  EXPECT_EQ(ledger.LentDcs(), 0);

  // The window takes the last picture with it: nothing made while counting is left.
  form.reset();
  EXPECT_EQ(ledger.Live(), 0);
  EXPECT_EQ(ledger.LentDcs(), 0);
}

}  // namespace
