// The real program maps only the window system it speaks: read from /proc/<pid>/maps once its
// window is on the screen. Run in Xvfb (the X11 rows) and in headless sway (the Wayland row);
// a row for the other one is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShellCommand.h"
#include "TempDir.h"

namespace {

using testsupport::RunCommand;
using testsupport::ShellQuote;

const std::vector<std::string> WaylandLibraries = {"libwayland-client", "libwayland-cursor",
                                                   "libdecor-0", "libffi"};
const std::vector<std::string> X11Libraries = {"libX11",     "libX11-xcb",       "libxcb",
                                               "libxcb-xkb", "libxkbcommon-x11", "libXau",
                                               "libXdmcp",   "libbsd",           "libmd"};

struct Path {
  const char* Name;
  bool Wayland;               // runs in the compositor, else in the X server
  bool BrokenWaylandLibrary;  // a libwayland-client that cannot load comes first on the path
  std::vector<std::string> Own;
  std::vector<std::string> Foreign;
};

class ProgramLibrariesTest : public testing::TestWithParam<Path> {};

// The names (up to ".so") of the libraries mapped into the process.
std::set<std::string> MappedLibraries(const std::string& Maps) {
  std::set<std::string> names;
  const std::regex library("/(lib[A-Za-z0-9_+-]+)\\.so[.0-9]*$");
  std::istringstream lines(Maps);
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (std::regex_search(line, found, library)) names.insert(found[1]);
  }
  return names;
}

TEST_P(ProgramLibrariesTest, MapsItsOwnWindowSystemOnly) {
  const Path& path = GetParam();
  const bool inCompositor = std::getenv("WAYLAND_DISPLAY") != nullptr;
  if (path.Wayland != inCompositor) GTEST_SKIP() << "for the other window system";
  const testsupport::TempDir folder;
  std::string environment;
  if (path.BrokenWaylandLibrary) {
    std::ofstream(folder / "libwayland-client.so.0") << "not a library";
    environment = "WAYLAND_DISPLAY=wayland-imaview-test LD_LIBRARY_PATH=" +
                  ShellQuote(folder.Path().string()) + " ";
  }
  // The window: X11's with the program's pid, or sway's toplevel with its app id.
  const std::string shown =
      path.Wayland
          ? "for i in $(seq 100); do swaymsg -t get_tree | grep -q '\"app_id\": \"imaview\"' && "
            "break; sleep 0.1; done"
          : "timeout 10 xdotool search --sync --onlyvisible --pid $p >/dev/null";
  const auto run = RunCommand("cd " + ShellQuote(folder.Path().string()) + " || exit 1; " +
                              environment + ShellQuote(IMAVIEW_PROGRAM) + " 2>stderr & p=$!; " +
                              shown + "; cat /proc/$p/maps > maps; kill $p; wait $p; cat stderr");
  std::ifstream mapsFile(folder / "maps");
  const std::string maps((std::istreambuf_iterator<char>(mapsFile)), {});
  const std::set<std::string> mapped = MappedLibraries(maps);
  for (const std::string& own : path.Own) {
    EXPECT_TRUE(mapped.contains(own)) << own << " is not mapped: did the window show?\n"
                                      << run.Output;
  }
  for (const std::string& foreign : path.Foreign) {
    EXPECT_FALSE(mapped.contains(foreign)) << foreign << " is mapped for nothing";
  }
  if (path.BrokenWaylandLibrary) {
    EXPECT_NE(run.Output.find("imaview: no Wayland compositor at wayland-imaview-test "
                              "(libwayland-client.so.0: "),
              std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find("), trying X11\n"), std::string::npos) << run.Output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    , ProgramLibrariesTest,
    testing::Values(
        Path{"X11", false, false, {"libX11", "libxcb"}, WaylandLibraries},
        Path{"X11AfterALibwaylandThatDoesNotLoad", false, true, {"libX11"}, WaylandLibraries},
        Path{"Wayland", true, false, {"libwayland-client"}, X11Libraries}),
    [](const testing::TestParamInfo<Path>& Info) { return std::string(Info.param.Name); });

}  // namespace
