#include "backends/linux/AnswerDeadline.h"

#include <unistd.h>

#include <cstring>

namespace vcl::linuxui {

AnswerDeadline::Scope::Scope(AnswerDeadline& Owner, const Outcome& Ending) : owner_(Owner) {
  std::lock_guard lock(owner_.mutex_);
  if (owner_.depth_++ > 0) return;
  ++owner_.round_;
  owner_.due_ = std::chrono::steady_clock::now() + owner_.limit_;
  owner_.ending_ = Ending;
  // A watcher timing an earlier scope sees the new due time when it wakes: only an idle one is
  // woken, so the scopes around every flush and event cost no thread switch.
  if (owner_.idle_) owner_.armed_.notify_one();
}

AnswerDeadline::Scope::~Scope() {
  std::lock_guard lock(owner_.mutex_);
  --owner_.depth_;
}

AnswerDeadline::AnswerDeadline(std::chrono::milliseconds Limit)
    : limit_(Limit), watcher_([this](std::stop_token Stop) { Watch(Stop); }) {}

AnswerDeadline::~AnswerDeadline() {
  watcher_.request_stop();
  watcher_.join();
}

void AnswerDeadline::Watch(std::stop_token Stop) {
  std::unique_lock lock(mutex_);
  while (!Stop.stop_requested()) {
    // Asleep while nothing waits on the server.
    idle_ = true;
    if (!armed_.wait(lock, Stop, [this] { return depth_ > 0; })) return;
    idle_ = false;
    // Asleep until the due time of the scope under way, then again until that of a later one;
    // idle once none is left.
    const std::uint64_t round = round_;
    const auto due = due_;
    armed_.wait_until(lock, Stop, due, [] { return false; });
    if (Stop.stop_requested()) return;
    if (depth_ > 0 && round_ == round && std::chrono::steady_clock::now() >= due) {
      // The waiting thread holds Xlib's or libwayland's locks and stays blocked: only leaving
      // from here ends it. Nothing is written anywhere but to the terminal.
      const ssize_t written = ::write(STDERR_FILENO, ending_.Line, std::strlen(ending_.Line));
      static_cast<void>(written);
      ::_exit(ending_.ExitCode);
    }
  }
}

}  // namespace vcl::linuxui
