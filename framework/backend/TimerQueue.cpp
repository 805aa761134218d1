/*
 * Keeps timers in a map by id and finds the next due by scanning it. A timer leaves the map by
 * Stop or just before its callback runs.
 */
#include "framework/backend/TimerQueue.h"

#include <algorithm>

namespace vcl::backend {

Backend::TimerId TimerQueue::Start(Time Due, std::function<void()> Callback) {
  const Backend::TimerId id = next_++;
  timers_[id] = {Due, std::move(Callback)};
  return id;
}

void TimerQueue::Stop(Backend::TimerId Id) {
  timers_.erase(Id);
}

std::optional<TimerQueue::Time> TimerQueue::NextDue() const {
  if (timers_.empty()) return std::nullopt;
  return std::min_element(timers_.begin(), timers_.end(), [](const auto& A, const auto& B) {
           return A.second.due < B.second.due;
         })->second.due;
}

bool TimerQueue::RunDue(Time Now) {
  // Ids only grow, so those from here on belong to timers started by the callbacks below.
  const Backend::TimerId started = next_;
  bool ran = false;
  for (;;) {
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      // Of timers due at the same time the lowest id, the one started first, wins.
      if (it->first < started && it->second.due <= Now &&
          (due == timers_.end() || it->second.due < due->second.due)) {
        due = it;
      }
    }
    if (due == timers_.end()) return ran;
    // Done once it runs; its callback may start or stop others.
    const std::function<void()> callback = std::move(due->second.callback);
    timers_.erase(due);
    callback();
    ran = true;
  }
}

}  // namespace vcl::backend
