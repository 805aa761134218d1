#pragma once

#include <sys/types.h>

#include <string>

namespace reliability {

// An X server of the test's own (Xvfb, 24 bits, on a free display it picks itself), which the
// test may kill as a crash would. Killed with the object at the latest.
class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // ":<n>", for DISPLAY.
  const std::string& Name() const { return name_; }
  // SIGKILL, and waits for it to go.
  void Kill();
  // SIGSTOP: it keeps its connections but answers nothing, as a hung server.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace reliability
