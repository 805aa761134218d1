/*
 * Gives tests an event source they steer by hand: Send and HangUp act on the pipe's write end, a
 * loop polls the read end, and Dispatch logs its argument in Calls. Calls out of turn add to
 * ProtocolErrors.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "backends/linux/EventSource.h"

namespace vcl::linuxui::testing {

// A pipe's read end as a display connection. It checks Wayland's rule: every PrepareToWait is
// followed by one Dispatch before the next PrepareToWait.
class PipeSource : public EventSource {
 public:
  PipeSource() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    Read_ = fds[0];
    Write_ = fds[1];
  }
  ~PipeSource() override {
    close(Read_);
    if (Write_ >= 0) close(Write_);
  }
  void Send() { EXPECT_EQ(write(Write_, "x", 1), 1); }
  void HangUp() {
    close(Write_);
    Write_ = -1;
  }

  int Fd() const override { return Read_; }
  bool PrepareToWait() override {
    if (Prepared_) ++ProtocolErrors;
    Prepared_ = true;
    // False while events are queued, when the loop must not block.
    return !Queued;
  }
  void Dispatch(bool Readable) override {
    if (!Prepared_) ++ProtocolErrors;
    Prepared_ = false;
    Calls.push_back(Readable);
    char buffer[64];
    // After HangUp a drained pipe is readable at its end, where read returns 0 and would fail the
    // check.
    if (Readable && Write_ >= 0) {
      EXPECT_GT(read(Read_, buffer, sizeof buffer), 0);
    }
    Queued = false;
    // Last, because the callback may run a nested loop that prepares and dispatches this source
    // again.
    if (OnDispatch) OnDispatch();
  }

  bool Queued = false;
  std::vector<bool> Calls;
  int ProtocolErrors = 0;
  std::function<void()> OnDispatch;

 private:
  int Read_ = -1;
  int Write_ = -1;
  bool Prepared_ = false;
};

}  // namespace vcl::linuxui::testing
