// Ten thousand clicks through the real window, alternating a good file and a missing one: the
// memory, the open descriptors and the sample file come out as they went in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "FormDriver.h"
#include "ProcessFigures.h"
#include "TempDir.h"
#include "ErrorBoxWatch.h"
#include "framework/TBitmap.h"
#include "framework/TKey.h"
#include "framework/TPicture.h"
#include "image/ImageConstants.h"
#include "ui/Unit1.h"

namespace {

constexpr int Clicks = 10000;
constexpr int SettledClick = 1000;
constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;

std::vector<std::uint8_t> FileBytes(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct timespec ModificationTime(const std::filesystem::path& Path) {
  struct stat info {};
  if (::stat(Path.c_str(), &info) != 0) ADD_FAILURE() << "cannot stat " << Path;
  return info.st_mtim;
}

TEST(Soak, TenThousandClicksAlternatingAGoodAndAMissingFile) {
  uitest::FormDriver form;  // makes its folder the current directory
  // Counts rather than keeps the boxes, so the record takes no memory of its own.
  int boxes = 0;
  int otherBoxes = 0;
  struct WatcherScope {
    fwtest::TErrorBoxWatcher previous;
    ~WatcherScope() { fwtest::SetErrorBoxWatcher(std::move(previous)); }
  } watcher{fwtest::SetErrorBoxWatcher([&](const fwtest::TShownErrorBox& Box) {
    ++(Box.Text == "Cannot open file 1.ima." ? boxes : otherBoxes);
    fwtest::CloseShownErrorBox();
  })};
  const std::filesystem::path goodFolder = std::filesystem::current_path();
  const testsupport::TempDir emptyFolder;
  const auto picture = uitest::SampleFile(
      [](int X, int Y) { return static_cast<std::uint16_t>((X * 13 + Y * 7) << 4 | 0x9000); });
  form.WriteSampleFile(picture);
  const std::filesystem::path sample = goodFolder / image::SampleFileName;
  const auto bytesBefore = FileBytes(sample);
  const struct timespec modifiedBefore = ModificationTime(sample);

  const int descriptorsBefore = reliability::OpenFileDescriptors();
  std::int64_t residentSettled = 0;
  std::int64_t heapSettled = 0;
  for (int click = 1; click <= Clicks; ++click) {
    // Odd clicks find the file, even ones an empty folder.
    std::filesystem::current_path(click % 2 == 1 ? goodFolder : emptyFolder.Path());
    form.PressKey(vcl::TKey::Space);
    if (click == SettledClick) {
      residentSettled = reliability::ResidentBytes();
      heapSettled = reliability::LiveHeapBytes();
    }
  }
  std::filesystem::current_path(goodFolder);
  const std::int64_t residentGrowth = reliability::ResidentBytes() - residentSettled;
  const std::int64_t heapGrowth = reliability::LiveHeapBytes() - heapSettled;

  std::printf(
      "soak: resident %lld KiB at click %d, growth to click %d %lld KiB; heap growth %lld KiB\n",
      static_cast<long long>(residentSettled / KiB), SettledClick, Clicks,
      static_cast<long long>(residentGrowth / KiB), static_cast<long long>(heapGrowth / KiB));
  ::testing::Test::RecordProperty("resident_at_1000_kib", std::to_string(residentSettled / KiB));
  ::testing::Test::RecordProperty("resident_growth_kib", std::to_string(residentGrowth / KiB));
  ::testing::Test::RecordProperty("heap_growth_kib", std::to_string(heapGrowth / KiB));

  EXPECT_EQ(form.Clicks(), Clicks);
  EXPECT_EQ(boxes, Clicks / 2);
  EXPECT_EQ(otherBoxes, 0);
  vcl::TBitmap* shown = ui::Form1->Image1->Picture()->Bitmap();
  ASSERT_NE(shown->Image(), nullptr);
  std::vector<COLORREF> colours;
  for (int y = 0; y < shown->Height(); ++y) {
    for (int x = 0; x < shown->Width(); ++x) colours.push_back(shown->Pixel(x, y));
  }
  EXPECT_EQ(colours, uitest::DecodedColours(picture));

  if (reliability::UnderAddressSanitizer) {
    // Resident memory here holds the allocator's quarantine of freed blocks, which fills up
    // over the first few hundred megabytes; the allocator's count of live blocks is the figure.
    EXPECT_LT(heapGrowth, MiB);
  } else {
    EXPECT_LT(residentGrowth, MiB);
  }
  EXPECT_EQ(reliability::OpenFileDescriptors(), descriptorsBefore);
  EXPECT_EQ(FileBytes(sample), bytesBefore);
  const struct timespec modifiedAfter = ModificationTime(sample);
  EXPECT_EQ(modifiedAfter.tv_sec, modifiedBefore.tv_sec);
  EXPECT_EQ(modifiedAfter.tv_nsec, modifiedBefore.tv_nsec);
}

}  // namespace
