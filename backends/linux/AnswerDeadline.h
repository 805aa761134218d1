#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace vcl::linuxui {

// Bounds every wait on the display server while a Scope lives: a round trip, a flush into a
// full socket, the opening. A thread blocked inside Xlib or libwayland cannot be woken, so a
// server that leaves a scope unanswered for Bound ends the program from a thread of its own:
// the scope's line on standard error and its exit code, as a lost display does. Scopes nest;
// the outermost one's bound counts. Idle waits for the user are never inside a scope.
class AnswerDeadline {
 public:
  // How long a live server takes at most to answer anything this program asks.
  static constexpr std::chrono::milliseconds Bound{10000};

  struct Outcome {
    const char* Line;  // with its newline; outlives the scope
    int ExitCode;
  };
  // A server that stops answering is as good as gone.
  static constexpr Outcome Lost{"imaview: lost the connection to the display\n", 0};

  class Scope {
   public:
    explicit Scope(AnswerDeadline& Owner, const Outcome& Ending = Lost);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    AnswerDeadline& owner_;
  };

  explicit AnswerDeadline(std::chrono::milliseconds Limit = Bound);
  ~AnswerDeadline();
  AnswerDeadline(const AnswerDeadline&) = delete;
  AnswerDeadline& operator=(const AnswerDeadline&) = delete;

 private:
  void Watch(std::stop_token Stop);

  std::chrono::milliseconds limit_;
  std::mutex mutex_;
  std::condition_variable_any armed_;
  int depth_ = 0;
  std::uint64_t round_ = 0;  // counts outermost scopes, so a new one restarts the clock
  std::chrono::steady_clock::time_point due_;
  bool idle_ = true;  // the watcher waits for a scope, rather than for a due time
  Outcome ending_ = Lost;
  std::jthread watcher_;
};

}  // namespace vcl::linuxui
