#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "backends/headless/MetricText.h"
#include "framework/backend/Backend.h"
#include "framework/backend/SurfaceList.h"
#include "framework/backend/SurfaceWindow.h"
#include "framework/backend/TimerQueue.h"

namespace vcl::headless {

class Surface;

// A surface backend with no display, for tests: its windows are memory that the core draws
// in, its events are what a test hands them, its clock moves only when the loop would wait,
// and its text has the X11 build's metrics (MetricText). The core's rules, its drawing and
// its error box all run on it, natively and under Wine.
class Backend : public backend::Backend {
 public:
  Backend();
  ~Backend() override;

  // The answers a test may set.
  int launchShowState = 10;  // SW_SHOWDEFAULT
  int pixelsPerInch = 96;
  double deviceScale = 1.0;
  backend::Rect screen{0, 0, 1280, 1024};
  // Runs each time the loop would wait, as a display's events would come; without it a wait
  // with no timer to run could never end.
  std::function<void()> onWait;

  int LaunchShowState() const override { return launchShowState; }
  void WaitForEvents() override;
  void ProcessEvents() override;
  TimerId StartTimer(std::chrono::milliseconds Delay, std::function<void()> Callback) override;
  void StopTimer(TimerId Id) override;
  backend::TextExtent MeasureText(const backend::FontSpec& Font, std::string_view Utf8) override;
  backend::Rect ScreenArea() const override { return screen; }
  std::unique_ptr<backend::SurfaceWindow> CreateSurface(const backend::SurfaceSpec& Spec,
                                                        backend::SurfaceEvents& Events) override;

  // The surfaces alive now, oldest first; the one with the keyboard.
  const std::vector<Surface*>& Surfaces() const { return surfaces_.All(); }
  Surface* Active() const { return active_; }
  // The newest shown surface of a role, or null.
  Surface* Shown(backend::SurfaceRole Role) const;
  // How long the loop has waited for timers so far.
  std::chrono::milliseconds Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now_);
  }
  // Lets Time pass, running the timers that come due.
  void Advance(std::chrono::milliseconds Time);
  // Paints what every surface has waiting, as a display would.
  void Flush();

  // For the surfaces.
  MetricText& Text() { return text_; }
  void Forget(Surface& Gone);
  void Activate(Surface* Window);

 private:
  MetricText text_;
  backend::SurfaceList<Surface> surfaces_;
  Surface* active_ = nullptr;
  backend::TimerQueue::Time now_{0};
  backend::TimerQueue timers_;
};

}  // namespace vcl::headless
