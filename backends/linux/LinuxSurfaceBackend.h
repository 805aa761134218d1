#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "backends/linux/EventLoop.h"
#include "backends/linux/FreeTypeText.h"
#include "framework/backend/Backend.h"
#include "framework/backend/TimerQueue.h"

namespace vcl::linuxui {

// What the X11 and the Wayland backend share: the loop polling the display's socket, the
// timers run between its waits on the steady clock, and the text drawn with FreeType. A
// backend adds its display to Loop() and flushes it around the steps below.
class LinuxSurfaceBackend : public backend::Backend {
 public:
  TimerId StartTimer(std::chrono::milliseconds Delay, std::function<void()> Callback) override;
  void StopTimer(TimerId Id) override;
  backend::TextExtent MeasureText(const backend::FontSpec& Font, std::string_view Utf8) override;

  // For the windows.
  FreeTypeText& Text() { return text_; }

 protected:
  EventLoop& Loop() { return loop_; }
  // Waits for the display or the next timer, handles what the display has, then runs the timers
  // due; a timer due already makes the wait a look that does not block. True when timers ran:
  // one may have ended a nested loop, whose wait ends with it.
  bool RunTimersOrWait();
  // Handles what the display has ready and the timers due, never blocking.
  void Poll();

 private:
  // The steady clock's reading, on the timers' scale.
  static backend::TimerQueue::Time Now();

  EventLoop loop_;
  backend::TimerQueue timers_;
  FreeTypeText text_;
};

}  // namespace vcl::linuxui
