#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "backends/linux/AnswerDeadline.h"
#include "backends/linux/EventSource.h"
#include "backends/wayland/Handles.h"

namespace vcl::wayland {

// The connection to a compositor and the globals this program binds, as one source of the
// event loop. Answers xdg_wm_base.ping in whatever loop reads the socket, nested ones
// included. A connection that breaks later ends the program as a lost X display does.
class Connection : public linuxui::EventSource {
 public:
  struct Output {
    Connection* Owner = nullptr;
    Handle<wl_output> Proxy;
    int Scale = 1;
  };

  // The compositor named Name (a socket name or an absolute path) once it has answered, or
  // null when none does.
  static std::unique_ptr<Connection> Open(const std::string& Name);
  // Takes Display and lists its globals at the next round trip.
  explicit Connection(wl_display* Display);
  ~Connection() override;

  wl_display* Display() const { return display_; }
  wl_compositor* Compositor() const { return compositor_.get(); }
  wl_shm* Shm() const { return shm_.get(); }
  xdg_wm_base* Shell() const { return shell_.get(); }
  // The seat, bound when its listener is ready for its first events; null without one.
  wl_seat* BindSeat();
  wl_seat* Seat() const { return seat_.get(); }
  wp_viewporter* Viewporter() const { return viewporter_.get(); }
  wp_fractional_scale_manager_v1* FractionalScale() const { return fractional_.get(); }
  zxdg_decoration_manager_v1* Decorations() const { return decorations_.get(); }
  xdg_activation_v1* Activation() const { return activation_.get(); }
  // The scale of an output, 1 for one not known; the largest of all for a surface not yet on
  // any output.
  int ScaleOf(const wl_output* Proxy) const;
  int LargestScale() const;

  // Runs when an output has told its new state (its scale among it).
  std::function<void()> outputsChanged;

  // Sends what is queued; a broken connection, or one the compositor takes nothing from for
  // the deadline's bound, ends the program.
  void Flush();
  // Bounds the waits inside other libraries on the compositor (libdecor's round trips).
  linuxui::AnswerDeadline& Deadline() { return deadline_; }
  [[noreturn]] static void Lost();

  int Fd() const override;
  bool PrepareToWait() override;
  void Dispatch(bool Readable) override;

 private:
  static void OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name, const char* Interface,
                       std::uint32_t Version);

  linuxui::AnswerDeadline deadline_;
  wl_display* display_;
  Handle<wl_registry> registry_;
  Handle<wl_compositor> compositor_;
  Handle<wl_shm> shm_;
  Handle<xdg_wm_base> shell_;
  Handle<wl_seat> seat_;
  std::uint32_t seatName_ = 0;
  std::uint32_t seatVersion_ = 0;
  Handle<wp_viewporter> viewporter_;
  Handle<wp_fractional_scale_manager_v1> fractional_;
  Handle<zxdg_decoration_manager_v1> decorations_;
  Handle<xdg_activation_v1> activation_;
  std::list<Output> outputs_;
  bool reading_ = false;
};

}  // namespace vcl::wayland
