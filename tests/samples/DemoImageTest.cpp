#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ShellCommand.h"
#include "TempDir.h"

#include "image/DecodeGreyImage.h"
#include "image/LoadSampleFile.h"
#include "samples/DemoImage.h"

namespace {

namespace fs = std::filesystem;
using image::ImageSide;
using samples::DemoImage;

// Runs the generator as `make run` does.
testsupport::CommandResult RunGenerator(const std::string& Arguments) {
  std::string command = testsupport::ShellQuote(MAKE_DEMO_IMAGE);
  if (!Arguments.empty()) command.append(" ").append(Arguments);
  return testsupport::RunCommand(command);
}

class DemoImageTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
};

TEST_F(DemoImageTest, WritesAFullPictureOfPhantomAndWrappingStrip) {
  const fs::path file = dir_.Path() / image::SampleFileName;
  const testsupport::CommandResult run = RunGenerator(testsupport::ShellQuote(file.string()));
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  ASSERT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(image::SampleBytes));

  const image::SampleBuffer buffer = image::LoadSampleFile(file.string());
  const image::GreyImage picture = image::DecodeGreyImage(buffer.Data.get(), buffer.Length);

  // Outside the head it is black.
  for (int x = 0; x < ImageSide; ++x) EXPECT_EQ(picture.At(x, 0), 0) << "x " << x;
  EXPECT_EQ(picture.At(0, DemoImage::PhantomSide / 2), 0);
  EXPECT_EQ(picture.At(ImageSide - 1, DemoImage::PhantomSide / 2), 0);

  // Down the centre column the first thing met is the skull: a white ring several
  // pixels thick, with the darker brain inside it.
  const int centre = ImageSide / 2;
  int y = 0;
  while (y < DemoImage::PhantomSide && picture.At(centre, y) == 0) ++y;
  const int skullTop = y;
  while (y < DemoImage::PhantomSide && picture.At(centre, y) == 255) ++y;
  EXPECT_GT(skullTop, 0);
  EXPECT_GE(y - skullTop, 4) << "skull ring from row " << skullTop;
  EXPECT_GT(picture.At(centre, y), 0);
  EXPECT_LT(picture.At(centre, y), 128);
  EXPECT_LT(picture.At(centre, DemoImage::PhantomSide / 2), 128);

  // The strip: 4000 (grey 250) on the left, climbing in steps of one grey level,
  // white at 4095, then black at 4096, and 4200 (grey 6) on the right.
  for (int row = DemoImage::PhantomSide; row < ImageSide; ++row) {
    EXPECT_EQ(picture.At(0, row), DemoImage::StripFirstSample >> 4);
    EXPECT_EQ(picture.At(ImageSide - 1, row), (DemoImage::StripLastSample >> 4) & 0xFF);
  }
  const int row = ImageSide - 1;
  int wraps = 0;
  for (int x = 1; x < ImageSide; ++x) {
    const int before = picture.At(x - 1, row);
    const int now = picture.At(x, row);
    if (before == 255 && now == 0) {
      ++wraps;
    } else {
      EXPECT_TRUE(now == before || now == before + 1)
          << "x " << x << ": " << before << " -> " << now;
    }
  }
  EXPECT_EQ(wraps, 1);
}

TEST_F(DemoImageTest, ReportsAPathItCannotWrite) {
  const std::string path = (dir_.Path() / "missing" / "1.ima").string();
  const testsupport::CommandResult run = RunGenerator(testsupport::ShellQuote(path));
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Output.find(path), std::string::npos) << run.Output;

  EXPECT_EQ(RunGenerator("").ExitCode, 2);
}

}  // namespace
