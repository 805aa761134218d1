#pragma once

#include <memory>
#include <vector>

#include "backends/linux/LinuxSurfaceBackend.h"

namespace vcl::x11 {

class Connection;

// X11 on plain Xlib, as a surface backend: a window per surface, the core's drawing done in
// memory (PixelGraphics, FreeType text as wide as Xft's) and put on the window, keys through
// xkbcommon, the loop polling the display's socket with the timers between its waits, so that
// a wait a timer ends returns to its loop. Making one opens the display (or ends the program
// when there is none).
class Backend : public linuxui::LinuxSurfaceBackend {
 public:
  Backend();
  ~Backend() override;

  void SetDefaultIcon(const backend::IconImage& Icon) override;
  void WaitForEvents() override;
  void ProcessEvents() override;
  void ReleaseMouseCapture() override;
  backend::Rect ScreenArea() const override;
  std::unique_ptr<backend::SurfaceWindow> CreateSurface(const backend::SurfaceSpec& Spec,
                                                        backend::SurfaceEvents& Events) override;

  // For the windows.
  Connection& Display() const { return *connection_; }
  // _NET_WM_ICON's values: width, height, pixels; empty without an icon.
  const std::vector<long>& Icon() const { return icon_; }

 private:
  std::unique_ptr<Connection> connection_;
  std::vector<long> icon_;
};

}  // namespace vcl::x11
