// Ten thousand clicks through the real window, alternating a good file and a missing one: the
// memory, the open descriptors, what the display holds for the program and the sample file come
// out as they went in. The same for a thousand error boxes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ErrorBoxWatch.h"
#include "FormDriver.h"
#include "ProcessFigures.h"
#include "TempDir.h"
#include "XServerResources.h"
#include "framework/TBitmap.h"
#include "framework/TKey.h"
#include "framework/TPicture.h"
#include "image/ImageConstants.h"
#include "ui/Unit1.h"

namespace {

constexpr int Clicks = 10000;
constexpr int SettledClick = 1000;
constexpr int Boxes = 1000;
constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;
// The Wayland backend's wl_shm buffers: each maps a memory file of this name, and unmaps it
// as it destroys its wl_buffer.
constexpr const char* BufferFileName = "imaview-buffer";
// A window keeps two buffers that take turns, and a third once the compositor held both at a
// paint: how many it has depends on the compositor's timing, never on how long it ran.
constexpr int MostBuffersPerWindow = 3;

// What the display holds for the program: on X11 the server's count of its resources, on
// Wayland its live wl_buffers (their memory files; the process's descriptors count the rest).
struct DisplayFigures {
  std::optional<reliability::XResourceCounts> Server;
  int Buffers = 0;
};

std::ostream& operator<<(std::ostream& Out, const DisplayFigures& Figures) {
  if (Figures.Server) return Out << "X server: " << *Figures.Server;
  return Out << "wl_buffers " << Figures.Buffers;
}

class DisplayWatch {
 public:
  DisplayWatch() {
    if (reliability::XServerResources::ProgramOnX11()) server_.emplace();
  }
  DisplayFigures Now() const {
    DisplayFigures figures;
    if (server_) figures.Server = server_->Of(*ui::Form1);
    figures.Buffers = reliability::MappedMemoryFiles(BufferFileName);
    return figures;
  }

 private:
  std::optional<reliability::XServerResources> server_;
};

// The process's resident memory but its window buffers', which NoGrowth bounds by their count.
std::int64_t ResidentOutsideBuffers() {
  return reliability::ResidentBytes() - reliability::MappedMemoryFilesResidentBytes(BufferFileName);
}

// Whether Now holds no more than Before: the same resources in the X server, and no more
// buffers than Windows windows keep.
testing::AssertionResult NoGrowth(const DisplayFigures& Before, const DisplayFigures& Now,
                                  int Windows) {
  if (Now.Server != Before.Server ||
      Now.Buffers > std::max(Before.Buffers, Windows * MostBuffersPerWindow)) {
    return testing::AssertionFailure() << "before: " << Before << "; now: " << Now;
  }
  return testing::AssertionSuccess();
}

std::string Described(const DisplayFigures& Figures) {
  std::ostringstream text;
  text << Figures;
  return text.str();
}

// Counts the boxes that say the file is missing, and closes each; Check sees every one open.
class BoxCounter {
 public:
  explicit BoxCounter(std::function<void()> Check = {})
      : previous_(fwtest::SetErrorBoxWatcher([this, Check](const fwtest::TShownErrorBox& Box) {
          ++(Box.Text == "Cannot open file 1.ima." ? missing_ : others_);
          if (Check) Check();
          fwtest::CloseShownErrorBox();
        })) {}
  ~BoxCounter() { fwtest::SetErrorBoxWatcher(std::move(previous_)); }
  BoxCounter(const BoxCounter&) = delete;
  BoxCounter& operator=(const BoxCounter&) = delete;
  int Missing() const { return missing_; }
  int Others() const { return others_; }

 private:
  int missing_ = 0;
  int others_ = 0;
  fwtest::TErrorBoxWatcher previous_;
};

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
  const BoxCounter boxes;
  const DisplayWatch display;
  const std::filesystem::path goodFolder = std::filesystem::current_path();
  const testsupport::TempDir emptyFolder;
  const auto picture = uitest::SampleFile(
      [](int X, int Y) { return static_cast<std::uint16_t>((X * 13 + Y * 7) << 4 | 0x9000); });
  form.WriteSampleFile(picture);
  const std::filesystem::path sample = goodFolder / image::SampleFileName;
  const auto bytesBefore = FileBytes(sample);
  const struct timespec modifiedBefore = ModificationTime(sample);

  form.Flush();
  const int descriptorsBefore = reliability::OpenFileDescriptors();
  const DisplayFigures displayBefore = display.Now();
  std::int64_t residentSettled = 0;
  std::int64_t heapSettled = 0;
  for (int click = 1; click <= Clicks; ++click) {
    // Odd clicks find the file, even ones an empty folder.
    std::filesystem::current_path(click % 2 == 1 ? goodFolder : emptyFolder.Path());
    form.PressKey(vcl::TKey::Space);
    if (click == SettledClick) {
      residentSettled = ResidentOutsideBuffers();
      heapSettled = reliability::LiveHeapBytes();
    }
  }
  std::filesystem::current_path(goodFolder);
  form.Flush();
  const DisplayFigures displayAfter = display.Now();
  const std::int64_t residentGrowth = ResidentOutsideBuffers() - residentSettled;
  const std::int64_t heapGrowth = reliability::LiveHeapBytes() - heapSettled;

  std::printf(
      "soak: resident %lld KiB at click %d, growth to click %d %lld KiB; heap growth %lld KiB; "
      "window buffers %lld KiB (not counted)\n",
      static_cast<long long>(residentSettled / KiB), SettledClick, Clicks,
      static_cast<long long>(residentGrowth / KiB), static_cast<long long>(heapGrowth / KiB),
      static_cast<long long>(reliability::MappedMemoryFilesResidentBytes(BufferFileName) / KiB));
  std::printf("soak: display before: %s\nsoak: display after:  %s\n",
              Described(displayBefore).c_str(), Described(displayAfter).c_str());
  ::testing::Test::RecordProperty("resident_at_1000_kib", std::to_string(residentSettled / KiB));
  ::testing::Test::RecordProperty("resident_growth_kib", std::to_string(residentGrowth / KiB));
  ::testing::Test::RecordProperty("heap_growth_kib", std::to_string(heapGrowth / KiB));

  EXPECT_EQ(form.Clicks(), Clicks);
  EXPECT_EQ(boxes.Missing(), Clicks / 2);
  EXPECT_EQ(boxes.Others(), 0);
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
  EXPECT_TRUE(NoGrowth(displayBefore, displayAfter, 1));
  EXPECT_EQ(FileBytes(sample), bytesBefore);
  const struct timespec modifiedAfter = ModificationTime(sample);
  EXPECT_EQ(modifiedAfter.tv_sec, modifiedBefore.tv_sec);
  EXPECT_EQ(modifiedAfter.tv_nsec, modifiedBefore.tv_nsec);
}

TEST(Soak, AThousandErrorBoxesOpenedAndClosed) {
  uitest::FormDriver form;  // its folder holds no 1.ima
  const DisplayWatch display;
  form.Flush();
  const int descriptorsBefore = reliability::OpenFileDescriptors();
  const DisplayFigures before = display.Now();
  // Each box, while it is up, holds no more than the first held.
  std::optional<DisplayFigures> firstOpen;
  int grownOpen = 0;
  const BoxCounter boxes([&] {
    const DisplayFigures open = display.Now();
    if (!firstOpen) {
      firstOpen = open;
    } else if (!NoGrowth(*firstOpen, open, 2)) {
      ++grownOpen;
    }
  });
  for (int box = 1; box <= Boxes; ++box) form.PressKey(vcl::TKey::Space);
  form.Flush();
  const DisplayFigures after = display.Now();
  std::printf("boxes: display before: %s\nboxes: with a box up:  %s\nboxes: display after:  %s\n",
              Described(before).c_str(), firstOpen ? Described(*firstOpen).c_str() : "-",
              Described(after).c_str());

  EXPECT_EQ(boxes.Missing(), Boxes);
  EXPECT_EQ(boxes.Others(), 0);
  EXPECT_EQ(grownOpen, 0);
  EXPECT_TRUE(NoGrowth(before, after, 1));
  EXPECT_EQ(reliability::OpenFileDescriptors(), descriptorsBefore);
}

}  // namespace
