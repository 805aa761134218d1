// Errors escaping start-up reach the user in a box and the process still ends with 0.
// The child's standard error is read too, so a stray message fails the exact checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

struct ChildRun {
  int ExitCode = -1;
  std::string Output;
};

// Runs the start-up fault program (see StartupFaultMain.cpp) in this test's X server.
ChildRun RunStartupFault(const std::string& Mode) {
  const std::string command = std::string("'") + IMAVIEW_STARTUP_FAULT + "' " + Mode + " 2>&1";
  ChildRun run;
  FILE* child = ::popen(command.c_str(), "r");
  if (child == nullptr) return run;
  char chunk[256];
  while (std::fgets(chunk, sizeof chunk, child) != nullptr) run.Output += chunk;
  const int status = ::pclose(child);
  if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  return run;
}

TEST(StartUp, AnExceptionEscapingStartUpIsShownWithItsMessage) {
  const ChildRun run = RunStartupFault("exception");
  EXPECT_EQ(run.ExitCode, 0);
  // Its executable is named imaview.<something>, so its title is "imaview".
  EXPECT_THAT(run.Output,
              ::testing::MatchesRegex("box caption=\\[imaview\\] text=\\[.*TForm1.*\\]\n"));
}

TEST(StartUp, AnyOtherErrorEscapingStartUpShowsAnEmptyBox) {
  const ChildRun run = RunStartupFault("other");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Output, "box caption=[imaview] text=[]\n");
}

TEST(StartUp, AFailureWhileShowingTheErrorIsReportedOnStandardErrorAndStillEndsWith0) {
  const ChildRun run = RunStartupFault("box-fails");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_THAT(run.Output, ::testing::EndsWith("imaview: the error box failed\n"));
}

}  // namespace
