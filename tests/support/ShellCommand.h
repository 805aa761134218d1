#pragma once

#include <string>

namespace testsupport {

// What a shell command printed (standard output and error together) and how it ended.
struct CommandResult {
  int ExitCode = -1;  // -1 when it did not exit normally
  std::string Output;
};

// Runs Command with /bin/sh and waits for it.
CommandResult RunCommand(const std::string& Command);

// Quotes Text for the shell as one word.
std::string ShellQuote(const std::string& Text);

}  // namespace testsupport
