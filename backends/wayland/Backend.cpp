/*
 * Joins the compositor's connection, the seat and the program's surfaces into one event-driven
 * backend. Connect opens the display and hands it to the constructor, which puts it in the loop;
 * each wait or poll then starts by painting what is due. The list of surfaces holds plain
 * pointers, so a surface has to be taken out with Forget before it is gone. Activation takes two
 * steps: a token is requested, and its answer, arriving in a later dispatch, activates the window.
 */
#include "backends/wayland/Backend.h"

#include <algorithm>
#include <cstdlib>

#include "backends/wayland/Connection.h"
#include "backends/wayland/LibdecorToplevel.h"
#include "backends/wayland/Seat.h"
#include "backends/wayland/Surface.h"
#include "backends/wayland/WaylandClient.h"
#include "backends/wayland/XdgToplevel.h"

namespace vcl::wayland {

std::unique_ptr<Backend> Backend::Connect() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') return nullptr;
  WaylandClient::Get();
  std::unique_ptr<Connection> display = Connection::Open(name);
  if (display == nullptr) return nullptr;
  return std::make_unique<Backend>(std::move(display));
}

Backend::Backend(std::unique_ptr<Connection> Display) : display_(std::move(Display)) {
  seat_ = std::make_unique<Seat>(*this);
  display_->outputsChanged = [this] {
    surfaces_.ForEachAlive([](Surface& Shown) { Shown.OutputsChanged(); });
  };
  Loop().Add(*display_);
}

Backend::~Backend() {
  Loop().Remove(*display_);
  // The callback captures this and walks surfaces_, which is destroyed before display_: members go
  // in reverse order, and display_ is declared first.
  display_->outputsChanged = nullptr;
}

void Backend::WaitForEvents() {
  PaintAll();
  // Requests made by the timers are sent at once, since the caller may leave its loop without
  // another wait to flush them.
  if (RunTimersOrWait()) display_->Flush();
}

void Backend::ProcessEvents() {
  PaintAll();
  Poll();
  // The events and timers just handled may have made new drawing due; it is painted and flushed
  // here because no wait follows.
  PaintAll();
  display_->Flush();
}

std::unique_ptr<backend::SurfaceWindow> Backend::CreateSurface(const backend::SurfaceSpec& Spec,
                                                               backend::SurfaceEvents& Events) {
  return std::make_unique<Surface>(*this, Spec, Events);
}

std::uint32_t Backend::InputSerial() const {
  return seat_->Serial();
}

void Backend::Add(Surface& Made) {
  surfaces_.Add(Made);
}

void Backend::Forget(Surface& Gone) {
  surfaces_.Remove(Gone);
  seat_->Forget(Gone);
  // A pending activation holds a pointer to its target too; left in the list, its answer would use
  // the surface after its end.
  std::erase_if(activations_, [&](const Activation& Request) { return Request.Target == &Gone; });
}

Surface* Backend::Find(const wl_surface* Proxy) const {
  for (Surface* surface : surfaces_.All()) {
    if (surface->Proxy() == Proxy) return surface;
  }
  return nullptr;
}

Surface* Backend::WindowOf(wl_surface* Proxy) const {
  if (Surface* surface = Find(Proxy)) return surface;
  // libdecor_ stays null until MakeToplevel first needs it, so with frames from the compositor
  // there is nothing more to look up.
  wl_surface* framed = libdecor_ != nullptr ? libdecor_->Framed(Proxy) : nullptr;
  return framed != nullptr ? Find(framed) : nullptr;
}

Surface* Backend::OpenPopup() const {
  const std::vector<Surface*>& all = surfaces_.All();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if ((*it)->Kind() == backend::SurfaceRole::Popup && (*it)->Shown()) return *it;
  }
  return nullptr;
}

std::unique_ptr<Role> Backend::MakeToplevel(wl_surface* Proxy, RoleEvents& Events) {
  if (display_->Decorations() != nullptr) {
    return std::make_unique<XdgToplevel>(*display_, Proxy, Events);
  }
  // libdecor makes round trips of its own.
  const linuxui::AnswerDeadline::Scope bound(display_->Deadline());
  if (libdecor_ == nullptr) libdecor_ = std::make_unique<Libdecor>(display_->Display());
  return std::make_unique<LibdecorToplevel>(*libdecor_, Proxy, Events);
}

void Backend::Activate(Surface& Window) {
  xdg_activation_v1* activation = display_->Activation();
  if (activation == nullptr) return;
  // The listener below keeps this entry's address. A std::list leaves it valid while other
  // requests are added or erased.
  Activation& request = activations_.emplace_back(Activation{
      this, &Window,
      Handle<xdg_activation_token_v1>(xdg_activation_v1_get_activation_token(activation))});
  static constexpr xdg_activation_token_v1_listener listener{
      [](void* Data, xdg_activation_token_v1* Token, const char* Name) {
        auto* done = static_cast<Activation*>(Data);
        Backend& owner = *done->Owner;
        xdg_activation_v1_activate(owner.display_->Activation(), Name, done->Target->Proxy());
        // This destroys the entry Data points to, so done must not be used afterwards; owner and
        // Token were obtained apart from it.
        std::erase_if(owner.activations_,
                      [Token](const Activation& Request) { return Request.Token.get() == Token; });
      }};
  xdg_activation_token_v1_add_listener(request.Token.get(), &listener, &request);
  // The latest input names the program's own action; the focused window, who asks.
  if (display_->Seat() != nullptr && InputSerial() != 0) {
    xdg_activation_token_v1_set_serial(request.Token.get(), InputSerial(), display_->Seat());
  }
  if (wl_surface* focus = seat_->KeyboardFocus()) {
    xdg_activation_token_v1_set_surface(request.Token.get(), focus);
  }
  xdg_activation_token_v1_commit(request.Token.get());
}

void Backend::PaintAll() {
  surfaces_.ForEachAlive([](Surface& Waiting) { Waiting.PaintIfDue(); });
}

}  // namespace vcl::wayland
