#include "backends/headless/Backend.h"

#include <algorithm>
#include <cstdlib>

#include "backends/headless/Surface.h"

namespace vcl::headless {

Backend::Backend() = default;

Backend::~Backend() = default;

void Backend::WaitForEvents() {
  Flush();
  if (RunDueTimers()) return;
  if (onWait) {
    onWait();
    return;
  }
  if (timers_.empty()) std::abort();  // nothing could ever end the wait
  // Nothing else will happen: the clock moves on to the next timer.
  const auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& A, const auto& B) {
    return A.second.due < B.second.due;
  });
  now_ = std::max(now_, next->second.due);
  RunDueTimers();
}

void Backend::ProcessEvents() {
  RunDueTimers();
  Flush();
}

Backend::TimerId Backend::StartTimer(std::chrono::milliseconds Delay,
                                     std::function<void()> Callback) {
  const TimerId id = nextTimer_++;
  timers_[id] = {now_ + Delay, std::move(Callback)};
  return id;
}

void Backend::StopTimer(TimerId Id) {
  timers_.erase(Id);
}

bool Backend::RunDueTimers() {
  // Those a callback starts wait for the next round, however soon they are due.
  const TimerId started = nextTimer_;
  bool ran = false;
  for (;;) {
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->first < started && it->second.due <= now_ &&
          (due == timers_.end() || it->second.due < due->second.due)) {
        due = it;
      }
    }
    if (due == timers_.end()) return ran;
    const std::function<void()> callback = std::move(due->second.callback);
    timers_.erase(due);
    callback();
    ran = true;
  }
}

void Backend::Advance(std::chrono::milliseconds Time) {
  const std::chrono::milliseconds end = now_ + Time;
  // Timer by timer, so that each sees the clock at its own time.
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due)) {
        next = it;
      }
    }
    if (next == timers_.end()) break;
    now_ = std::max(now_, next->second.due);
    RunDueTimers();
  }
  now_ = end;
  Flush();
}

backend::TextExtent Backend::MeasureText(const backend::FontSpec& Font, std::string_view Utf8) {
  return text_.Measure(Font, Utf8);
}

std::unique_ptr<backend::SurfaceWindow> Backend::CreateSurface(const backend::SurfaceSpec& Spec,
                                                               backend::SurfaceEvents& Events) {
  auto surface = std::make_unique<Surface>(*this, Spec, Events);
  surfaces_.push_back(surface.get());
  return surface;
}

Surface* Backend::Shown(backend::SurfaceRole Role) const {
  for (auto it = surfaces_.rbegin(); it != surfaces_.rend(); ++it) {
    if ((*it)->Role() == Role && (*it)->Shown()) return *it;
  }
  return nullptr;
}

void Backend::Flush() {
  // A copy: painting may make or end a surface.
  const std::vector<Surface*> surfaces = surfaces_;
  for (Surface* surface : surfaces) {
    if (std::find(surfaces_.begin(), surfaces_.end(), surface) != surfaces_.end()) surface->Paint();
  }
}

void Backend::Forget(Surface& Gone) {
  std::erase(surfaces_, &Gone);
  if (active_ == &Gone) active_ = nullptr;
}

void Backend::Activate(Surface* Window) {
  if (Window == active_) return;
  Surface* previous = active_;
  active_ = Window;
  if (previous != nullptr) previous->Focus(false);
  if (Window != nullptr) Window->Focus(true);
}

}  // namespace vcl::headless
