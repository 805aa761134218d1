#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace wltest {

// A client program run for a test, whose standard output is read as lines. Its standard input
// is a pipe that the destructor closes (wl-checker ends then); a program still running a
// moment later gets SIGKILL.
class ClientProcess {
 public:
  explicit ClientProcess(const std::vector<std::string>& Argv);
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;
  ~ClientProcess();

  // Waits until a line printed so far starts with Prefix, and returns it; "" after Timeout or
  // once the program's output ended without one.
  std::string WaitForLine(const std::string& Prefix, std::chrono::milliseconds Timeout);
  const std::vector<std::string>& Lines() const { return lines_; }
  pid_t Pid() const { return pid_; }
  // Closes its input and waits for it to end: its exit status, 128 + a signal, or -1 when it
  // outlived Timeout.
  int Finish(std::chrono::milliseconds Timeout);

 private:
  // Reads what is there within Timeout; false once the output ended.
  bool ReadSome(std::chrono::milliseconds Timeout);

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int status_ = -1;
  bool ended_ = false;
  std::string partial_;
  std::vector<std::string> lines_;
};

}  // namespace wltest
