#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "backends/linux/LinuxSurfaceBackend.h"
#include "backends/wayland/Handles.h"
#include "framework/backend/SurfaceList.h"

namespace vcl::wayland {

class Connection;
class Libdecor;
class Role;
class RoleEvents;
class Seat;
class Surface;

// Wayland as a surface backend on libwayland-client: the core draws each window into wl_shm
// buffers with PixelGraphics and FreeType's text, one buffer pixel to one device pixel. The
// loop polls the compositor's socket (linuxui::EventLoop) and runs the timers between waits.
// Wayland has no window positions: windows cannot be placed, and a form cannot start
// minimised.
class Backend : public linuxui::LinuxSurfaceBackend {
 public:
  // The compositor WAYLAND_DISPLAY names, when it is set, not empty, and it answers; else null
  // (libwayland alone would try wayland-0). Throws std::runtime_error naming libwayland-client
  // when WAYLAND_DISPLAY is set and the library cannot be opened.
  static std::unique_ptr<Backend> Connect();
  explicit Backend(std::unique_ptr<Connection> Display);
  ~Backend() override;

  bool CanPlaceWindows() const override { return false; }
  bool CanStartMinimized() const override { return false; }
  void WaitForEvents() override;
  void ProcessEvents() override;
  std::unique_ptr<backend::SurfaceWindow> CreateSurface(const backend::SurfaceSpec& Spec,
                                                        backend::SurfaceEvents& Events) override;

  // For the surfaces and the seat.
  Connection& Display() const { return *display_; }
  std::uint32_t InputSerial() const;
  void Add(Surface& Made);
  void Forget(Surface& Gone);
  // Ours among the compositor's surfaces (libdecor's frame is not), and the menu shown.
  Surface* Find(const wl_surface* Proxy) const;
  // The window a surface the keyboard entered is part of: one of ours, or libdecor's frame's.
  Surface* WindowOf(wl_surface* Proxy) const;
  Surface* OpenPopup() const;
  // A toplevel's role: framed by the compositor where it offers frames, else by libdecor.
  std::unique_ptr<Role> MakeToplevel(wl_surface* Proxy, RoleEvents& Events);
  // Asks the compositor to give Window the keyboard (xdg_activation_v1, where offered).
  void Activate(Surface& Window);

 private:
  // Draws what every surface has waiting and sends it.
  void PaintAll();

  std::unique_ptr<Connection> display_;
  std::unique_ptr<Seat> seat_;
  std::unique_ptr<Libdecor> libdecor_;
  backend::SurfaceList<Surface> surfaces_;
  struct Activation {
    Backend* Owner;
    Surface* Target;
    Handle<xdg_activation_token_v1> Token;
  };
  std::list<Activation> activations_;
};

}  // namespace vcl::wayland
