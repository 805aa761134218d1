#include "backends/fltk/Backend.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <vector>

#include "backends/fltk/DisplayConnection.h"
#include "backends/fltk/Graphics.h"
#include "backends/fltk/SurfaceWindow.h"
#include "framework/backend/IconImage.h"

namespace vcl::fltk {

Backend::Backend() {
  OpenDisplay();
}

Backend::~Backend() = default;

void Backend::SetDefaultIcon(const backend::IconImage& Icon) {
  // FLTK takes red, green, blue and alpha bytes; transparent pixels take its grey.
  uchar r = 0;
  uchar g = 0;
  uchar b = 0;
  Fl::get_color(FL_GRAY, r, g, b);
  std::vector<uchar> rgba;
  rgba.reserve(Icon.Pixels.size() * 4);
  for (const std::uint32_t argb : Icon.Pixels) {
    const bool opaque = (argb >> 24) != 0;
    rgba.push_back(opaque ? static_cast<uchar>(argb >> 16) : r);
    rgba.push_back(opaque ? static_cast<uchar>(argb >> 8) : g);
    rgba.push_back(opaque ? static_cast<uchar>(argb) : b);
    rgba.push_back(static_cast<uchar>(argb >> 24));
  }
  const Fl_RGB_Image image(rgba.data(), Icon.Width, Icon.Height, 4);
  Fl_Window::default_icon(&image);  // copies the pixels
}

void Backend::WaitForEvents() {
  if (RunDueTimers()) {
    Fl::check();
    return;
  }
  if (timers_.empty()) {
    Fl::wait();
  } else {
    const auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& A, const auto& B) {
      return A.second.due < B.second.due;
    });
    Fl::wait(std::max(0.0, std::chrono::duration<double>(next->second.due - Clock::now()).count()));
  }
  RunDueTimers();
}

void Backend::ProcessEvents() {
  Fl::check();
  RunDueTimers();
}

void Backend::ReleaseMouseCapture() {
  if (Fl::grab() != nullptr) Fl::grab(nullptr);
  if (Fl::pushed() != nullptr) Fl::pushed(nullptr);
  if (fl_display != nullptr) XUngrabPointer(fl_display, CurrentTime);
}

Backend::TimerId Backend::StartTimer(std::chrono::milliseconds Delay,
                                     std::function<void()> Callback) {
  const TimerId id = nextTimer_++;
  timers_[id] = {Clock::now() + Delay, std::move(Callback)};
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
    const Clock::time_point now = Clock::now();
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->first < started && it->second.due <= now &&
          (due == timers_.end() || it->second.due < due->second.due)) {
        due = it;
      }
    }
    if (due == timers_.end()) return ran;
    // Done once it runs; its callback may start another.
    const std::function<void()> callback = std::move(due->second.callback);
    timers_.erase(due);
    callback();
    ran = true;
  }
}

backend::TextExtent Backend::MeasureText(const backend::FontSpec& Font, std::string_view Utf8) {
  return MeasureRun(Font, Utf8);
}

backend::Rect Backend::ScreenArea() const {
  return {Fl::x(), Fl::y(), Fl::w(), Fl::h()};
}

std::unique_ptr<backend::SurfaceWindow> Backend::CreateSurface(const backend::SurfaceSpec& Spec,
                                                               backend::SurfaceEvents& Events) {
  return std::make_unique<SurfaceWindow>(Spec, Events);
}

}  // namespace vcl::fltk
