#pragma once

#include <string>

namespace testsupport {

// What a command printed (standard output and error together, as text with "\n" line ends)
// and how it ended.
struct CommandResult {
  int ExitCode = -1;  // -1 when it did not exit normally
  std::string Output;
};

// Runs Command and waits for it: a /bin/sh command on POSIX, a command line on Windows.
CommandResult RunCommand(const std::string& Command);

// Quotes Text as one word of such a command.
std::string ShellQuote(const std::string& Text);

// The program FileName in the running executable's own folder. A path the build knows is of
// no use under Wine, which sees the build tree under its own drive names.
std::string ProgramBeside(const std::string& FileName);

}  // namespace testsupport
