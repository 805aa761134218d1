// Errors escaping start-up reach the user in a box and the process still ends with 0.
// The child's standard error is read too, so a stray message fails the exact checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "ShellCommand.h"
#include "TempDir.h"

namespace {

// Runs the start-up fault program (see StartupFaultMain.cpp), built beside this test, on this
// test's display.
testsupport::CommandResult RunStartupFault(const std::string& Mode) {
  return testsupport::RunCommand(
      testsupport::ShellQuote(testsupport::ProgramBeside(IMAVIEW_STARTUP_FAULT)) + " " + Mode);
}

TEST(StartUp, AnExceptionEscapingStartUpIsShownWithItsMessage) {
  const testsupport::CommandResult run = RunStartupFault("exception");
  EXPECT_EQ(run.ExitCode, 0);
  // Its executable is named imaview.<something>, so its title is "imaview".
  EXPECT_THAT(run.Output,
              ::testing::MatchesRegex("box caption=\\[imaview\\] text=\\[.*TForm1.*\\]\n"));
}

TEST(StartUp, AnyOtherErrorEscapingStartUpShowsAnEmptyBox) {
  const testsupport::CommandResult run = RunStartupFault("other");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, "box caption=[imaview] text=[]\n");
}

#ifndef _WIN32
// A resolution no font is made for: the main window's text cannot be had, and the box says why
// (laid out at the design's resolution, which it can have). The text layer's errors are the
// program's own, so they carry their message, not an empty box.
TEST(StartUp, AnXftDpiNoFontTakesIsShownWithTheFontsError) {
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland != 0) {
    GTEST_SKIP() << "Xft.dpi is X11's";
  }
  const testsupport::TempDir folder;
  const std::string resources = (folder.Path() / "resources").string();
  std::ofstream(resources) << "Xft.dpi: 1e9\n";
  const testsupport::CommandResult run = testsupport::RunCommand(
      "XENVIRONMENT=" + testsupport::ShellQuote(resources) + " " +
      testsupport::ShellQuote(testsupport::ProgramBeside(IMAVIEW_STARTUP_FONT)));
  EXPECT_EQ(run.ExitCode, 0);
  std::string output = run.Output;  // the box's lines as one text
  std::replace(output.begin(), output.end() - (output.empty() ? 0 : 1), '\n', ' ');
  EXPECT_THAT(output, ::testing::MatchesRegex(
                          "box caption=\\[imaview\\] text=\\[Cannot size the font .* to "
                          "[0-9]+ pixels\\.\\]\n"));
}
#endif

TEST(StartUp, AFailureWhileShowingTheErrorIsReportedOnStandardErrorAndStillEndsWith0) {
  // On a surface backend the failure leaves the loop's wait while the box is up (the watcher
  // raises it); on Win32 the system cannot make the box, which the program must not take for a
  // closed one.
#ifdef _WIN32
  constexpr bool win32 = true;
#else
  constexpr bool win32 = false;
#endif
  const testsupport::CommandResult run = RunStartupFault("box-fails");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_THAT(run.Output, ::testing::EndsWith(win32 ? "imaview: the error box could not be shown\n"
                                                    : "imaview: the error box failed\n"));
}

}  // namespace
