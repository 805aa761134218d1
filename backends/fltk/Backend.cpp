/*
 * Joins the framework to FLTK: opening the display comes first, in the constructor, and the rest
 * relies on it. Control then alternates between FLTK's event handling and the timer queue, both
 * driven from WaitForEvents and ProcessEvents. Timer deadlines and the checks against them share
 * the clock read by Now, so the two can be compared directly.
 */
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
    // Only alpha 0 counts as transparent: 0x80FF0000 becomes FF 00 00 80, while 0x00FFFFFF becomes
    // the grey with alpha 0.
    const bool opaque = (argb >> 24) != 0;
    rgba.push_back(opaque ? static_cast<uchar>(argb >> 16) : r);
    rgba.push_back(opaque ? static_cast<uchar>(argb >> 8) : g);
    rgba.push_back(opaque ? static_cast<uchar>(argb) : b);
    rgba.push_back(static_cast<uchar>(argb >> 24));
  }
  const Fl_RGB_Image image(rgba.data(), Icon.Width, Icon.Height, 4);
  Fl_Window::default_icon(&image);  // copies the pixels
}

backend::TimerQueue::Time Backend::Now() {
  return std::chrono::steady_clock::now().time_since_epoch();
}

void Backend::WaitForEvents() {
  // A timer that ran may have changed what the caller waits for, so pending events are handled
  // without blocking and control goes back to the caller.
  if (timers_.RunDue(Now())) {
    Fl::check();
    return;
  }
  if (const auto next = timers_.NextDue()) {
    // The deadline can pass between RunDue and this line; the clamp turns a negative remainder
    // into a wait of zero.
    Fl::wait(std::max(0.0, std::chrono::duration<double>(*next - Now()).count()));
  } else {
    Fl::wait();
  }
  timers_.RunDue(Now());
}

void Backend::ProcessEvents() {
  Fl::check();
  timers_.RunDue(Now());
}

void Backend::ReleaseMouseCapture() {
  // FLTK's grab, its record of the pressed widget and the X server's pointer grab are separate
  // states, so each is cleared in turn.
  if (Fl::grab() != nullptr) Fl::grab(nullptr);
  if (Fl::pushed() != nullptr) Fl::pushed(nullptr);
  if (fl_display != nullptr) XUngrabPointer(fl_display, CurrentTime);
}

Backend::TimerId Backend::StartTimer(std::chrono::milliseconds Delay,
                                     std::function<void()> Callback) {
  return timers_.Start(Now() + Delay, std::move(Callback));
}

void Backend::StopTimer(TimerId Id) {
  timers_.Stop(Id);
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
