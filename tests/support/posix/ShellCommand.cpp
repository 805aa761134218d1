/*
 * Runs shell commands through popen, quotes words for them, and finds neighbouring programs
 * through Linux's /proc.
 */
#include "ShellCommand.h"

#include <stdio.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>

namespace testsupport {

CommandResult RunCommand(const std::string& Command) {
  CommandResult result;
  // The parentheses apply the redirection to all of Command; in "a; b 2>&1" it would cover only b.
  FILE* pipe = ::popen(("(" + Command + ") 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> chunk{};
  std::size_t n = 0;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.Output.append(chunk.data(), n);
  const int status = ::pclose(pipe);
  if (status != -1 && WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
  return result;
}

std::string ShellQuote(const std::string& Text) {
  std::string quoted = "'";
  for (const char c : Text) {
    if (c == '\'') {
      // Closes the quoted part, adds an escaped quote and reopens: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string ProgramBeside(const std::string& FileName) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / FileName).string();
}

}  // namespace testsupport
