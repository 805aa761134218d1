// The READMEs' command that turns a picture into 1.ima, run as written there and read back
// by the viewer's own loader and decoder: README.md's, and the one in the Windows zip's
// README.txt.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ShellCommand.h"
#include "TempDir.h"
#include "image/DecodeGreyImage.h"
#include "image/ImageConstants.h"
#include "image/LoadSampleFile.h"

namespace {

namespace fs = std::filesystem;
using image::ImageSide;

// The READMEs write their input as picture.png.
constexpr std::string_view InputName = "picture.png";

// A README, and the ImageMagick command its recipe runs. The Windows one names ImageMagick 7's
// magick (Windows has a convert of its own); Debian's ImageMagick 6 takes the same arguments
// as convert.
struct Readme {
  std::string_view File;
  std::string_view Program;
};
constexpr Readme LinuxReadme{"README.md", "convert"};
constexpr Readme WindowsReadme{"cmake/windows/README.txt", "magick"};

void PrintTo(const Readme& R, std::ostream* Out) { *Out << R.File; }

// The one line of the README that runs its program and writes 1.ima, to run with convert.
std::string ReadmeCommand(const Readme& R) {
  std::ifstream in(fs::path(IMAVIEW_SOURCE_DIR) / R.File);
  const std::string start = std::string(R.Program) + ' ';
  std::string line;
  std::string found;
  int count = 0;
  while (std::getline(in, line)) {
    line.erase(0, line.find_first_not_of(' '));
    if (line.starts_with(start) && line.find("1.ima") != std::string::npos) {
      found = "convert " + line.substr(start.size());
      ++count;
    }
  }
  EXPECT_EQ(count, 1) << R.File << " should give exactly one " << R.Program << " command for 1.ima";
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

class ReadmeRecipeTest : public ::testing::TestWithParam<std::tuple<Readme, Fixture>> {};

TEST_P(ReadmeRecipeTest, MakesAFileTheViewerShowsAsThePicture) {
  const auto& [readme, fixture] = GetParam();
  std::string command = ReadmeCommand(readme);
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

const std::vector<Fixture> Fixtures{
    Fixture{"GreyRampAtFullSize", 256, 256, false, Ramp, Ramp},
    Fixture{"WhiteColourPictureOfAnotherSize", 300, 200, true, Uniform(255), Uniform(255)},
    Fixture{"BlackSmallPicture", 16, 9, false, Uniform(0), Uniform(0)}};

std::string FixtureName(const ::testing::TestParamInfo<std::tuple<Readme, Fixture>>& Info) {
  return std::get<Fixture>(Info.param).Name;
}

INSTANTIATE_TEST_SUITE_P(Pictures, ReadmeRecipeTest,
                         ::testing::Combine(::testing::Values(LinuxReadme),
                                            ::testing::ValuesIn(Fixtures)),
                         FixtureName);
INSTANTIATE_TEST_SUITE_P(WindowsPictures, ReadmeRecipeTest,
                         ::testing::Combine(::testing::Values(WindowsReadme),
                                            ::testing::ValuesIn(Fixtures)),
                         FixtureName);

}  // namespace
