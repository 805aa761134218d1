#pragma once

#include <string>

namespace testsupport {

// Runs a shell command and collects what it printed on standard output and error.
class CommandRun {
 public:
  explicit CommandRun(const std::string& Command);

  int ExitCode() const { return exitCode_; }  // -1 when it did not exit normally
  const std::string& Output() const { return output_; }

 private:
  int exitCode_ = -1;
  std::string output_;
};

}  // namespace testsupport
