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
  // The display is read before the timers run, also when one is due already (the wait is then
  // only a look): a timer that is always due, as a fast key repeat is, must not keep the
  // release from being read.
  std::optional<std::chrono::milliseconds> timeout;
  if (const auto next = timers_.NextDue()) {
    timeout = std::max(std::chrono::milliseconds(0),
                       std::chrono::ceil<std::chrono::milliseconds>(*next - Now()));
  }
  loop_.Wait(timeout);
  return timers_.RunDue(Now());
}

void LinuxSurfaceBackend::Poll() {
  loop_.Poll();
  timers_.RunDue(Now());
}

backend::TimerQueue::Time LinuxSurfaceBackend::Now() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace vcl::linuxui
