// A window system's library that cannot be loaded, put first on the library path: without
// libwayland-client there is no compositor to speak to, without libX11 no X display, and with
// neither left the program names what it tried and ends with 1, as with no display at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ShellCommand.h"
#include "TempDir.h"

namespace {

using testing::MatchesRegex;
using testsupport::RunCommand;
using testsupport::ShellQuote;

struct Case {
  const char* Name;
  const char* Library;      // the file that cannot load
  const char* Environment;  // the displays the program is given
  const char* Message;      // its standard error, a regular expression
};

class MissingLibraryTest : public testing::TestWithParam<Case> {};

TEST_P(MissingLibraryTest, IsNamedWithWhyAndTheProgramEndsWithOne) {
  const Case& row = GetParam();
  const testsupport::TempDir folder;
  std::ofstream(folder / row.Library) << "not a library";
  const auto run = RunCommand("cd " + ShellQuote(folder.Path().string()) +
                              " && env -u DISPLAY -u WAYLAND_DISPLAY LD_LIBRARY_PATH=. " +
                              row.Environment + " " + ShellQuote(IMAVIEW_PROGRAM));
  EXPECT_EQ(run.ExitCode, 1) << run.Output;
  EXPECT_THAT(run.Output, MatchesRegex(row.Message));
}

INSTANTIATE_TEST_SUITE_P(
    , MissingLibraryTest,
    testing::Values(
        Case{"LibwaylandClient", "libwayland-client.so.0", "WAYLAND_DISPLAY=wayland-imaview-test",
             "imaview: cannot open display: no Wayland compositor at wayland-imaview-test "
             "\\(libwayland-client\\.so\\.0: [^\n]+\\), no DISPLAY\n"},
        Case{"LibX11", "libX11.so.6", "DISPLAY=:97",
             "imaview: cannot open display :97: libX11\\.so\\.6: [^\n]+\n"}),
    [](const testing::TestParamInfo<Case>& Info) { return std::string(Info.param.Name); });

}  // namespace
