// The README's command that turns a picture into 1.ima, run as written there and read back
// by the viewer's own loader and decoder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ShellCommand.h"
#include "TempDir.h"
#include "image/DecodeGreyImage.h"
#include "image/ImageConstants.h"
#include "image/LoadSampleFile.h"

namespace {

namespace fs = std::filesystem;
using image::ImageSide;

// The README writes its input as picture.png.
constexpr std::string_view InputName = "picture.png";

// The one line of the README that runs convert and writes 1.ima.
std::string ReadmeCommand() {
  std::ifstream in(fs::path(IMAVIEW_SOURCE_DIR) / "README.md");
  std::string line;
  std::string found;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.starts_with("convert ") && line.find("1.ima") != std::string::npos) {
      found = line;
      ++count;
    }
  }
  EXPECT_EQ(count, 1) << "the README should give exactly one convert command for 1.ima";
  return found;
}

// A netpbm picture (P5 grey or P6 colour, 8 bits) whose every pixel has one grey level.
struct Fixture {
  std::string Name;
  int Width;
  int Height;
  bool Colour;
  std::function<std::uint8_t(int x, int y)> Grey;
  // What the viewer must show at (x, y) of its 256 x 256 picture.
  std::function<std::uint8_t(int x, int y)> Shown;
};

void PrintTo(const Fixture& F, std::ostream* Out) { *Out << F.Name; }

std::vector<std::uint8_t> Netpbm(const Fixture& F) {
  std::ostringstream header;
  header << (F.Colour ? "P6" : "P5") << '\n' << F.Width << ' ' << F.Height << "\n255\n";
  const std::string text = header.str();
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  for (int y = 0; y < F.Height; ++y) {
    for (int x = 0; x < F.Width; ++x) {
      bytes.insert(bytes.end(), F.Colour ? 3 : 1, F.Grey(x, y));
    }
  }
  return bytes;
}

class ReadmeRecipeTest : public ::testing::TestWithParam<Fixture> {};

TEST_P(ReadmeRecipeTest, MakesAFileTheViewerShowsAsThePicture) {
  const Fixture& fixture = GetParam();
  std::string command = ReadmeCommand();
  const std::size_t input = command.find(InputName);
  ASSERT_NE(input, std::string::npos) << command;

  const testsupport::TempDir dir;
  const fs::path picture = dir.Write("picture.pnm", Netpbm(fixture));
  command.replace(input, InputName.size(), testsupport::ShellQuote(picture.string()));
  const testsupport::CommandResult run = testsupport::RunCommand("cd " + testsupport::ShellQuote(dir.Path().string()) +
                                                             " && " + command);
  ASSERT_EQ(run.ExitCode, 0) << command << '\n' << run.Output;

  const fs::path file = dir / std::string(image::SampleFileName);
  ASSERT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(image::SampleBytes));
  const image::SampleBuffer buffer = image::LoadSampleFile(file.string());
  const image::GreyImage shown = image::DecodeGreyImage(buffer.Data.get(), buffer.Length);

  int wrong = 0;
  for (int y = 0; y < ImageSide; ++y) {
    for (int x = 0; x < ImageSide; ++x) {
      if (shown.At(x, y) == fixture.Shown(x, y)) continue;
      if (++wrong <= 5) {
        ADD_FAILURE() << "(" << x << ", " << y << ") shows " << int{shown.At(x, y)} << ", expected "
                      << int{fixture.Shown(x, y)};
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Every grey level at a place that tells rows from columns; white must not wrap to black.
std::uint8_t Ramp(int x, int y) { return static_cast<std::uint8_t>(x + 7 * y); }
std::function<std::uint8_t(int, int)> Uniform(std::uint8_t Grey) {
  return [Grey](int, int) { return Grey; };
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ReadmeRecipeTest,
    ::testing::Values(Fixture{"GreyRampAtFullSize", 256, 256, false, Ramp, Ramp},
                      Fixture{"WhiteColourPictureOfAnotherSize", 300, 200, true, Uniform(255), Uniform(255)},
                      Fixture{"BlackSmallPicture", 16, 9, false, Uniform(0), Uniform(0)}),
    [](const ::testing::TestParamInfo<Fixture>& Info) { return Info.param.Name; });

}  // namespace
