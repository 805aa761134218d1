#include "backends/linux/LinuxSurfaceBackend.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vcl::linuxui {

backend::Backend::TimerId LinuxSurfaceBackend::StartTimer(std::chrono::milliseconds Delay,
                                                          std::function<void()> Callback) {
  return timers_.Start(Now() + Delay, std::move(Callback));
}

void LinuxSurfaceBackend::StopTimer(TimerId Id) {
  timers_.Stop(Id);
}

backend::TextExtent LinuxSurfaceBackend::MeasureText(const backend::FontSpec& Font,
                                                     std::string_view Utf8) {
  return text_.Measure(Font, Utf8);
}

bool LinuxSurfaceBackend::RunTimersOrWait() {
  if (timers_.RunDue(Now())) return true;
  std::optional<std::chrono::milliseconds> timeout;
  if (const auto next = timers_.NextDue()) {
    timeout = std::max(std::chrono::milliseconds(0),
                       std::chrono::ceil<std::chrono::milliseconds>(*next - Now()));
  }
  loop_.Wait(timeout);
  timers_.RunDue(Now());
  return false;
}

void LinuxSurfaceBackend::Poll() {
  loop_.Poll();
  timers_.RunDue(Now());
}

backend::TimerQueue::Time LinuxSurfaceBackend::Now() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace vcl::linuxui
