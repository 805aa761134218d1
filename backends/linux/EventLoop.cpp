#include "backends/linux/EventLoop.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

namespace vcl::linuxui {
namespace {

// poll's timeout for a wake-up time: rounded up, so the loop never wakes just before the
// backend's next timer is due and spins.
int PollTimeout(std::optional<EventLoop::Clock::time_point> Wake) {
  if (!Wake) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*Wake - EventLoop::Clock::now());
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
}

}  // namespace

void EventLoop::Add(EventSource& Source) {
  if (!Registered(&Source)) Sources_.push_back(&Source);
}

void EventLoop::Remove(EventSource& Source) {
  std::erase(Sources_, &Source);
}

void EventLoop::Wait(std::optional<std::chrono::milliseconds> Timeout) {
  std::optional<Clock::time_point> deadline;
  if (Timeout) deadline = Clock::now() + std::max(*Timeout, std::chrono::milliseconds(0));
  RunOnce(deadline);
}

void EventLoop::Poll() {
  RunOnce(Clock::now());
}

void EventLoop::RunOnce(std::optional<Clock::time_point> Deadline) {
  // The round's sources: one added by a callback waits for the next round.
  const std::vector<EventSource*> sources = Sources_;
  std::vector<pollfd> fds;
  std::vector<bool> queued;
  bool block = true;
  for (EventSource* source : sources) {
    const bool hasQueued = !source->PrepareToWait();
    queued.push_back(hasQueued);
    block = block && !hasQueued;
    fds.push_back({source->Fd(), POLLIN, 0});
  }

  int pollError = 0;
  for (;;) {
    const int timeout = block ? PollTimeout(Deadline) : 0;
    if (poll(fds.data(), fds.size(), timeout) >= 0) break;
    if (errno != EINTR) {
      pollError = errno;
      break;
    }
  }

  // Every prepared source is told, also when poll failed: Wayland's read must be ended.
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (!Registered(sources[i])) continue;
    const bool ready = (fds[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
    sources[i]->Dispatch(pollError == 0 && !queued[i] && ready);
  }
  if (pollError != 0) throw std::system_error(pollError, std::generic_category(), "poll");
}

bool EventLoop::Registered(const EventSource* Source) const {
  return std::find(Sources_.begin(), Sources_.end(), Source) != Sources_.end();
}

}  // namespace vcl::linuxui
