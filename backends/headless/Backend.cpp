/*
 * Drives an event loop with no display behind it: due timers run, waiting paints reach the
 * surfaces, and the clock is a plain number. The backend doesn't own its surfaces; it lists each
 * one on creation and drops it when the surface's destructor calls Forget.
 */
#include "backends/headless/Backend.h"

#include <algorithm>
#include <cstdlib>

#include "backends/headless/Surface.h"

namespace vcl::headless {

Backend::Backend() = default;

Backend::~Backend() = default;

void Backend::WaitForEvents() {
  Flush();
  if (timers_.RunDue(now_)) return;
  if (onWait) {
    onWait();
    return;
  }
  const auto next = timers_.NextDue();
  if (!next) std::abort();  // nothing could ever end the wait
  // Nothing else will happen: the clock moves on to the next timer.
  now_ = std::max(now_, *next);
  // With the next timer due at 500 and the clock at 200, the clock jumps to 500 and the timer runs
  // without real waiting.
  timers_.RunDue(now_);
}

void Backend::ProcessEvents() {
  timers_.RunDue(now_);
  Flush();
}

Backend::TimerId Backend::StartTimer(std::chrono::milliseconds Delay,
                                     std::function<void()> Callback) {
  return timers_.Start(now_ + Delay, std::move(Callback));
}

void Backend::StopTimer(TimerId Id) {
  timers_.Stop(Id);
}

void Backend::Advance(std::chrono::milliseconds Time) {
  // From 100, Advance(50) runs timers due at 120 and 140 at those times and ends at 150. NextDue
  // is asked afresh each round, so a timer started by a callback still runs if due by then.
  const backend::TimerQueue::Time end = now_ + Time;
  // Timer by timer, so that each sees the clock at its own time.
  for (auto next = timers_.NextDue(); next && *next <= end; next = timers_.NextDue()) {
    now_ = std::max(now_, *next);
    timers_.RunDue(now_);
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
  surfaces_.Add(*surface);
  return surface;
}

Surface* Backend::Shown(backend::SurfaceRole Role) const {
  for (auto it = surfaces_.All().rbegin(); it != surfaces_.All().rend(); ++it) {
    if ((*it)->Role() == Role && (*it)->Shown()) return *it;
  }
  return nullptr;
}

void Backend::Flush() {
  surfaces_.ForEachAlive([](Surface& Waiting) { Waiting.Paint(); });
}

void Backend::Forget(Surface& Gone) {
  surfaces_.Remove(Gone);
  // Cleared without a Focus(false), as the surface is already being destroyed.
  if (active_ == &Gone) active_ = nullptr;
}

void Backend::Activate(Surface* Window) {
  if (Window == active_) return;
  Surface* previous = active_;
  // Set before either event goes out, so a handler that asks Active() sees the new window.
  active_ = Window;
  if (previous != nullptr) previous->Focus(false);
  if (Window != nullptr) Window->Focus(true);
}

}  // namespace vcl::headless
