#include "backends/fltk/Backend.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <chrono>
#include <vector>

#include "backends/fltk/DisplayConnection.h"
#include "backends/fltk/FontMapping.h"
#include "backends/fltk/SurfaceWindow.h"
#include "framework/backend/IconImage.h"

namespace vcl::fltk {

struct Backend::Timer {
  Backend* owner;
  TimerId id;
  std::function<void()> callback;
};

Backend::Backend() {
  OpenDisplay();
}

Backend::~Backend() {
  for (const auto& [id, timer] : timers_) Fl::remove_timeout(&RunTimer, timer.get());
}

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
  Fl::wait();
}

void Backend::ProcessEvents() {
  Fl::check();
}

void Backend::ReleaseMouseCapture() {
  if (Fl::grab() != nullptr) Fl::grab(nullptr);
  if (Fl::pushed() != nullptr) Fl::pushed(nullptr);
  if (fl_display != nullptr) XUngrabPointer(fl_display, CurrentTime);
}

Backend::TimerId Backend::StartTimer(std::chrono::milliseconds Delay,
                                     std::function<void()> Callback) {
  const TimerId id = nextTimer_++;
  auto timer = std::make_unique<Timer>(Timer{this, id, std::move(Callback)});
  Fl::add_timeout(std::chrono::duration<double>(Delay).count(), &RunTimer, timer.get());
  timers_[id] = std::move(timer);
  return id;
}

void Backend::StopTimer(TimerId Id) {
  const auto found = timers_.find(Id);
  if (found == timers_.end()) return;
  Fl::remove_timeout(&RunTimer, found->second.get());
  timers_.erase(found);
}

void Backend::RunTimer(void* Data) {
  auto* timer = static_cast<Timer*>(Data);
  Backend& owner = *timer->owner;
  // The timer is done once it runs; its callback may start another.
  const std::function<void()> callback = std::move(timer->callback);
  owner.timers_.erase(timer->id);
  callback();
}

backend::TextExtent Backend::MeasureText(const backend::FontSpec& Font, std::string_view Utf8) {
  fl_font(ToFlFont(Font), Font.PixelSize);
  const int width = Utf8.empty() ? 0 : static_cast<int>(fl_width(Utf8.data(), static_cast<int>(Utf8.size())));
  return {width, fl_height() - fl_descent(), fl_descent()};
}

backend::Rect Backend::ScreenArea() const {
  return {Fl::x(), Fl::y(), Fl::w(), Fl::h()};
}

std::unique_ptr<backend::SurfaceWindow> Backend::CreateSurface(const backend::SurfaceSpec& Spec,
                                                               backend::SurfaceEvents& Events) {
  return std::make_unique<SurfaceWindow>(Spec, Events);
}

}  // namespace vcl::fltk
