/*
 * Loads a small file through its full path, then a missing one through a relative name, checking
 * contents, length and error text.
 */
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "CurrentDirectory.h"
#include "TempDir.h"
#include "image/LoadSampleFile.h"
#include "runtime/EFOpenError.h"

namespace {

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
  // Declared after the folder, so it is destroyed first, while the folder still exists.
  const testsupport::CurrentDirectory inDir(dir.Path());
  try {
    (void)image::LoadSampleFile("1.ima");
    // Reached only if no exception was thrown.
    ADD_FAILURE() << "loaded";
  } catch (const runtime::EFOpenError& e) {
    EXPECT_EQ(e.Message(), "Cannot open file 1.ima");
  }
}

}  // namespace
