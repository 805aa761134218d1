#include "backends/x11/Backend.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>

#include "backends/x11/Connection.h"
#include "backends/x11/SurfaceWindow.h"
#include "framework/backend/IconImage.h"

// Last: Xlib's names, from here on calls into libX11 opened at run time.
#include "XlibCalls.h"

namespace vcl::x11 {
namespace {

// A transparent pixel of the icon keeps the classic face's grey: window managers that scale the
// icon without weighing by alpha blend its edge towards it, as they always did for this program.
constexpr std::uint32_t TransparentIconPixel = 0x00C0C0C0;

}  // namespace

Backend::Backend() : connection_(std::make_unique<Connection>()) {
  Loop().Add(*connection_);
}

Backend::~Backend() {
  Loop().Remove(*connection_);
}

void Backend::SetDefaultIcon(const backend::IconImage& Icon) {
  icon_.clear();
  if (Icon.Width <= 0 || Icon.Height <= 0) return;
  icon_.reserve(Icon.Pixels.size() + 2);
  icon_.push_back(Icon.Width);
  icon_.push_back(Icon.Height);
  for (const std::uint32_t argb : Icon.Pixels) {
    icon_.push_back(static_cast<long>((argb >> 24) != 0 ? argb : TransparentIconPixel));
  }
}

void Backend::WaitForEvents() {
  RunTimersOrWait();
  // What the events and timers damaged is on the screen when the wait returns.
  connection_->Flush();
}

void Backend::ProcessEvents() {
  Poll();
  connection_->Flush();
}

void Backend::ReleaseMouseCapture() {
  const linuxui::AnswerDeadline::Scope bound(connection_->Deadline());
  XUngrabPointer(connection_->Get(), CurrentTime);
  XFlush(connection_->Get());
}

// The window manager's work area (_NET_WORKAREA's first), else the screen.
backend::Rect Backend::ScreenArea() const {
  const linuxui::AnswerDeadline::Scope bound(connection_->Deadline());
  ::Display* d = connection_->Get();
  backend::Rect area{0, 0, DisplayWidth(d, connection_->Screen()),
                     DisplayHeight(d, connection_->Screen())};
  ::Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  constexpr long Values = 4;
  if (XGetWindowProperty(d, connection_->Root(), connection_->AtomOf(AtomName::NetWorkarea), 0,
                         Values, False, XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) == Success &&
      data != nullptr) {
    const auto* values = reinterpret_cast<const long*>(data);
    if (format == 32 && count >= Values && values[2] > 0 && values[3] > 0) {
      area = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
              static_cast<int>(values[3])};
    }
  }
  if (data != nullptr) XFree(data);
  return area;
}

std::unique_ptr<backend::SurfaceWindow> Backend::CreateSurface(const backend::SurfaceSpec& Spec,
                                                               backend::SurfaceEvents& Events) {
  return std::make_unique<SurfaceWindow>(*this, Spec, Events);
}

}  // namespace vcl::x11
