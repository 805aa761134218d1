#include <filesystem>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "image/LoadSampleFile.h"
#include "runtime/EFOpenError.h"

namespace {

// Makes Folder the current directory until it goes, so a failing check cannot leave the
// tests after it in the wrong place.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& Folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(Folder);
  }
  ~CurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

TEST(LoadSampleFile, HandsOutTheWholeFile) {
  testsupport::TempDir dir;
  const std::vector<std::uint8_t> bytes{0x12, 0x34, 0x56};
  const auto path = dir.Write("1.ima", bytes);
  const image::SampleBuffer buffer = image::LoadSampleFile(path.string());
  ASSERT_EQ(buffer.Length, 3);
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.Data.get(), buffer.Data.get() + 3), bytes);
}

TEST(LoadSampleFile, MissingFileNamesItAsPassed) {
  testsupport::TempDir dir;
  const CurrentDirectory inDir(dir.Path());
  try {
    (void)image::LoadSampleFile("1.ima");
    ADD_FAILURE() << "loaded";
  } catch (const runtime::EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file 1.ima");
  }
}

}  // namespace
