#pragma once

#include <wayland-client.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ClientSeat.h"
#include "ShmBuffer.h"
#include "WaylandPtr.h"
#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace wltest {

// A raw libwayland client with one xdg toplevel showing a checkerboard in wl_shm buffers. With
// wp_fractional_scale_v1 and wp_viewporter it draws at the preferred scale (buffer = logical size
// x scale, viewport destination = logical size); else at the outputs' integer scale through
// wl_surface.set_buffer_scale. Everything it sees is told as lines of text (Events()).
class CheckerClient {
 public:
  // Connects to Display: a socket name or absolute path, or "" for $WAYLAND_DISPLAY.
  explicit CheckerClient(const std::string& Display = "");
  CheckerClient(const CheckerClient&) = delete;
  CheckerClient& operator=(const CheckerClient&) = delete;
  ~CheckerClient();

  // Maps the toplevel at Width x Height logical pixels unless the compositor configures
  // another size, and draws its first frame.
  void Show(int Width, int Height, const std::string& Title, const std::string& AppId);
  // Opens a Width x Height popup of the toplevel at (X, Y) of it, drawn once configured at
  // buffer scale 1.
  void ShowPopup(int X, int Y, int Width, int Height);

  // Dispatches events until Done() holds or Timeout passes; false on timeout. Throws when the
  // connection fails.
  bool DispatchUntil(const std::function<bool()>& Done, std::chrono::milliseconds Timeout);

  // Every event so far, oldest first, and a hook called with each new one.
  const std::vector<std::string>& Events() const { return events_; }
  std::function<void(const std::string&)> OnEvent;

  bool HasEvent(const std::string& Line) const;
  bool Closed() const { return closed_; }
  int FramesDone() const { return frames_done_; }
  // Buffers the compositor has not released yet.
  int BusyBuffers() const;

  // The colour (0x00RRGGBB) the checkerboard has at buffer pixel (X, Y).
  static std::uint32_t CheckerPixel(int X, int Y);

 private:
  static void OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name, const char* Interface,
                       std::uint32_t Version);
  static void OnPing(void*, xdg_wm_base* Base, std::uint32_t Serial);
  static void OnSurfaceConfigure(void* Data, xdg_surface* Surface, std::uint32_t Serial);
  static void OnToplevelConfigure(void* Data, xdg_toplevel*, std::int32_t Width,
                                  std::int32_t Height, wl_array*);
  static void OnClose(void* Data, xdg_toplevel*);
  static void OnPreferredScale(void* Data, wp_fractional_scale_v1*, std::uint32_t Scale);
  static void OnOutputScale(void* Data, wl_output* Output, std::int32_t Factor);
  static void OnFrameDone(void* Data, wl_callback*, std::uint32_t);
  static void OnPopupConfigure(void* Data, xdg_surface* Surface, std::uint32_t Serial);
  void Tell(const std::string& Line);
  void Draw();
  // A new buffer for Surface, Width x Height, with the checkerboard.
  ShmBuffer& NewBuffer(int Width, int Height);
  int OutputScale() const;

  WaylandPtr<wl_display> display_;
  WaylandPtr<wl_registry> registry_;
  WaylandPtr<wl_compositor> compositor_;
  WaylandPtr<wl_shm> shm_;
  WaylandPtr<xdg_wm_base> wm_base_;
  WaylandPtr<wp_viewporter> viewporter_;
  WaylandPtr<wp_fractional_scale_manager_v1> fractional_manager_;
  std::unique_ptr<ClientSeat> seat_;
  std::list<std::pair<WaylandPtr<wl_output>, int>> outputs_;
  WaylandPtr<wl_surface> surface_;
  WaylandPtr<wp_viewport> viewport_;
  WaylandPtr<wp_fractional_scale_v1> fractional_;
  WaylandPtr<xdg_surface> xdg_surface_;
  WaylandPtr<xdg_toplevel> toplevel_;
  WaylandPtr<wl_callback> frame_;
  WaylandPtr<wl_surface> popup_surface_;
  WaylandPtr<xdg_surface> popup_xdg_surface_;
  WaylandPtr<xdg_popup> popup_;
  std::list<std::unique_ptr<ShmBuffer>> buffers_;
  std::vector<std::string> events_;
  int width_ = 0;
  int height_ = 0;
  int popup_width_ = 0;
  int popup_height_ = 0;
  int pending_width_ = 0;
  int pending_height_ = 0;
  std::uint32_t preferred_scale120_ = 0;
  bool configured_ = false;
  bool closed_ = false;
  int frames_done_ = 0;
};

}  // namespace wltest
