/*
 * Holds the connection to the compositor: finds its global objects, tracks the outputs' scales and
 * bounds the time spent on a compositor that does not respond. Open connects and makes two round
 * trips, in which the registry reports its globals to OnGlobal and the objects bound there send
 * their first events. In the loop, PrepareToWait comes before the wait and Dispatch after it, with
 * reading_ telling whether an announced read is still to be ended. A connection that breaks in
 * Flush or Dispatch ends the process through Lost; one that fails in Open only gives null.
 */
#include "backends/wayland/Connection.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vcl::wayland {
namespace {

// The versions this program speaks; a compositor's lower one is taken as it is.
constexpr std::uint32_t CompositorVersion = 4;  // wl_surface.damage_buffer
constexpr std::uint32_t SeatVersion = 5;        // releases; wl_pointer.frame
constexpr std::uint32_t OutputVersion = 3;      // wl_output.release
constexpr std::uint32_t ShellVersion = 2;

// Binds at the lower of the two versions, since asking for more than the compositor offers is a
// protocol error: offered 6 and wanted 4 binds 4, offered 3 binds 3.
template <typename T>
Handle<T> Bind(wl_registry* Registry, std::uint32_t Name, const wl_interface& Interface,
               std::uint32_t Offered, std::uint32_t Wanted) {
  return Handle<T>(
      static_cast<T*>(wl_registry_bind(Registry, Name, &Interface, std::min(Offered, Wanted))));
}

// wl_display_roundtrip with a bound: false when the compositor does not answer within it, or
// the connection breaks.
bool RoundTrip(wl_display* Display) {
  bool answered = false;
  const Handle<wl_callback> sync(wl_display_sync(Display));
  static constexpr wl_callback_listener listener{
      [](void* Data, wl_callback*, std::uint32_t) { *static_cast<bool*>(Data) = true; }};
  wl_callback_add_listener(sync.get(), &listener, &answered);
  const auto end = std::chrono::steady_clock::now() + linuxui::AnswerDeadline::Bound;
  while (!answered) {
    // libwayland refuses to announce a read while events are queued. Dispatching them clears the
    // way and may already deliver the answer, which the loop condition then sees.
    if (wl_display_prepare_read(Display) != 0) {
      if (wl_display_dispatch_pending(Display) < 0) return false;
      continue;
    }
    // A full socket takes the rest at the next round.
    if (wl_display_flush(Display) < 0 && errno != EAGAIN) {
      // Each successful prepare_read must be ended by a read or a cancel, so every way out from
      // here on does one of them.
      wl_display_cancel_read(Display);
      return false;
    }
    // Rounded up, so that a last fraction of a millisecond polls for 1 ms instead of spinning with
    // a timeout of 0.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd fd{wl_display_get_fd(Display), POLLIN, 0};
    if (left.count() <= 0 || poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
      wl_display_cancel_read(Display);
      if (left.count() <= 0) return false;
      continue;  // interrupted, or the time is up: the next round tells
    }
    if (wl_display_read_events(Display) < 0 || wl_display_dispatch_pending(Display) < 0) {
      return false;
    }
  }
  return true;
}

// The pong must carry the ping's serial; a compositor may treat a client that does not answer as
// hung.
void OnPing(void*, xdg_wm_base* Shell, std::uint32_t Serial) {
  xdg_wm_base_pong(Shell, Serial);
}
constexpr xdg_wm_base_listener ShellListener{&OnPing};

// Stores the factor at once, at least 1; the surfaces hear of it when OnOutputDone marks the end
// of the output's batch of changes.
void OnScale(void* Data, wl_output*, std::int32_t Factor) {
  static_cast<Connection::Output*>(Data)->Scale = std::max(1, Factor);
}
void OnOutputDone(void* Data, wl_output*) {
  const Connection* owner = static_cast<Connection::Output*>(Data)->Owner;
  // Empty during Open's round trips, as the backend sets it only after it has been given the
  // connection.
  if (owner->outputsChanged) owner->outputsChanged();
}

constexpr wl_output_listener OutputListener{
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
       const char*, const char*, std::int32_t) {},
    [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
    &OnOutputDone, &OnScale,
    // Version 4's name and description, never sent at the version bound.
    nullptr, nullptr};

}  // namespace

std::unique_ptr<Connection> Connection::Open(const std::string& Name) {
  wl_display* display = wl_display_connect(Name.c_str());
  if (display == nullptr) return nullptr;
  // The connection owns display from here on, so the early returns below also disconnect it.
  auto connection = std::make_unique<Connection>(display);
  // The globals, then what they tell of themselves (the outputs' scales, the seat). A
  // compositor that does not answer counts as none.
  if (!RoundTrip(display) || !RoundTrip(display)) return nullptr;
  // Without these three no window can be made or filled. The other globals are optional, and
  // callers get null for one that is absent.
  if (!connection->compositor_ || !connection->shm_ || !connection->shell_) return nullptr;
  return connection;
}

Connection::Connection(wl_display* Display)
    : display_(Display), registry_(wl_display_get_registry(Display)) {
  static constexpr wl_registry_listener listener{&Connection::OnGlobal,
                                                 [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry_add_listener(registry_.get(), &listener, this);
}

// Proxies must be destroyed before the display they belong to. The members' own destructors run
// only after this body, too late for that, hence the explicit resets ahead of the disconnect.
Connection::~Connection() {
  if (reading_) wl_display_cancel_read(display_);
  outputs_.clear();
  activation_.reset();
  decorations_.reset();
  fractional_.reset();
  viewporter_.reset();
  seat_.reset();
  shell_.reset();
  shm_.reset();
  compositor_.reset();
  registry_.reset();
  wl_display_disconnect(display_);
}

void Connection::OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name,
                          const char* Interface, std::uint32_t Version) {
  auto* self = static_cast<Connection*>(Data);
  const auto is = [Interface](const wl_interface& Wanted) {
    return std::strcmp(Interface, Wanted.name) == 0;
  };
  if (is(wl_compositor_interface)) {
    self->compositor_ =
        Bind<wl_compositor>(Registry, Name, wl_compositor_interface, Version, CompositorVersion);
  } else if (is(wl_shm_interface)) {
    self->shm_ = Bind<wl_shm>(Registry, Name, wl_shm_interface, Version, 1);
  } else if (is(xdg_wm_base_interface)) {
    self->shell_ = Bind<xdg_wm_base>(Registry, Name, xdg_wm_base_interface, Version, ShellVersion);
    xdg_wm_base_add_listener(self->shell_.get(), &ShellListener, nullptr);
  } else if (is(wl_seat_interface) && self->seatName_ == 0 && Version >= SeatVersion) {
    // Only noted here, and only the first suitable seat, 0 meaning none yet. Events for a proxy
    // without a listener are dropped, so binding now would lose the seat's first ones in Open's
    // round trips; BindSeat binds it later.
    self->seatName_ = Name;
    self->seatVersion_ = Version;
  } else if (is(wl_output_interface) && Version >= OutputVersion) {
    Output& output = self->outputs_.emplace_back();
    output.Owner = self;
    output.Proxy = Bind<wl_output>(Registry, Name, wl_output_interface, Version, OutputVersion);
    // The listener keeps the address of this element, so outputs_ must be a container that does
    // not move its elements as it grows.
    wl_output_add_listener(output.Proxy.get(), &OutputListener, &output);
  } else if (is(wp_viewporter_interface)) {
    self->viewporter_ = Bind<wp_viewporter>(Registry, Name, wp_viewporter_interface, Version, 1);
  } else if (is(wp_fractional_scale_manager_v1_interface)) {
    self->fractional_ = Bind<wp_fractional_scale_manager_v1>(
        Registry, Name, wp_fractional_scale_manager_v1_interface, Version, 1);
  } else if (is(zxdg_decoration_manager_v1_interface)) {
    self->decorations_ = Bind<zxdg_decoration_manager_v1>(
        Registry, Name, zxdg_decoration_manager_v1_interface, Version, 1);
  } else if (is(xdg_activation_v1_interface)) {
    self->activation_ =
        Bind<xdg_activation_v1>(Registry, Name, xdg_activation_v1_interface, Version, 1);
  }
}

wl_seat* Connection::BindSeat() {
  if (seatName_ != 0 && !seat_) {
    seat_ = Bind<wl_seat>(registry_.get(), seatName_, wl_seat_interface, seatVersion_, SeatVersion);
  }
  return seat_.get();
}

// An output not held here, such as one skipped for a version below OutputVersion, counts as scale
// 1.
int Connection::ScaleOf(const wl_output* Proxy) const {
  for (const Output& output : outputs_) {
    if (output.Proxy.get() == Proxy) return output.Scale;
  }
  return 1;
}

int Connection::LargestScale() const {
  int scale = 1;
  for (const Output& output : outputs_) scale = std::max(scale, output.Scale);
  return scale;
}

void Connection::Flush() {
  // A full socket is no error: the rest goes with the next flush.
  const auto end = std::chrono::steady_clock::now() + linuxui::AnswerDeadline::Bound;
  while (wl_display_flush(display_) < 0) {
    if (errno != EAGAIN) Lost();
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) Lost();  // the compositor takes nothing any more
    pollfd fd{wl_display_get_fd(display_), POLLOUT, 0};
    // The result can be ignored: after an interruption or a timeout the loop flushes again and
    // looks at the time left.
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

void Connection::Lost() {
  // std::exit still runs the exit handlers; one that touched the connection again would come
  // back here: leave at once then.
  static bool leaving = false;
  if (leaving) std::_Exit(0);
  leaving = true;
  std::fputs("imaview: lost the connection to the display\n", stderr);
  std::exit(0);
}

int Connection::Fd() const {
  return wl_display_get_fd(display_);
}

bool Connection::PrepareToWait() {
  if (wl_display_prepare_read(display_) != 0) return false;  // events queued already
  // From here until Dispatch a read is announced to libwayland. Each true return therefore needs a
  // Dispatch after the wait, even when nothing arrived.
  reading_ = true;
  Flush();
  return true;
}

void Connection::Dispatch(bool Readable) {
  // Skipped when PrepareToWait returned false: no read was announced then, and the events already
  // queued only need dispatching.
  if (reading_) {
    reading_ = false;
    if (!Readable) {
      // Withdraws the announced read, for reading a socket that has nothing to give could block.
      wl_display_cancel_read(display_);
    } else if (wl_display_read_events(display_) < 0) {
      Lost();
    }
  }
  if (wl_display_dispatch_pending(display_) < 0) Lost();
}

}  // namespace vcl::wayland
