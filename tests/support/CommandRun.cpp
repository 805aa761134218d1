/*
 * Runs the command through popen with standard error folded into standard output, and sets the
 * exit code only after a normal exit.
 */
#include "CommandRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

CommandRun::CommandRun(const std::string& Command) {
  FILE* pipe = ::popen((Command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return;
  std::array<char, 256> chunk{};
  while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) output_ += chunk.data();
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
}

}  // namespace testsupport
