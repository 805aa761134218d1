/*
 * Connects to a compositor, binds its globals and shows a checkerboard toplevel, and on request a
 * popup, from shared-memory buffers. The constructor has to find the globals before Show() can
 * create a surface, and ShowPopup() needs the xdg_surface that Show() makes as its parent. From
 * then on the listeners do the work while events are dispatched: a configure or a scale change
 * updates the stored size or scale and leads to Draw(), and Tell() keeps a text line of it.
 * Toplevel and popup share one buffer list, which is pruned when the next buffer is made.
 */
#include "CheckerClient.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace wltest {

namespace {
constexpr std::uint32_t kScaleDenominator = 120;  // wp_fractional_scale_v1's unit
constexpr int kCheckerCell = 8;                   // buffer pixels per square
constexpr std::uint32_t kCheckerDark = 0x204080;
constexpr std::uint32_t kCheckerLight = 0xE0C060;
// xrgb8888's unused byte, set all the same: weston-screenshooter saves it as the PNG's alpha,
// and a zero one comes out black.
constexpr std::uint32_t kOpaque = 0xFF000000;
// The longest single sleep in DispatchUntil(), and so roughly how late it can notice a Done() that
// no Wayland event announces.
constexpr std::chrono::milliseconds kPollSlice{10};

// T has to be the type that Interface describes: wl_registry_bind() returns a void pointer, so the
// compiler cannot catch a mismatch.
template <typename T>
T* Bind(wl_registry* Registry, std::uint32_t Name, const wl_interface& Interface,
        std::uint32_t Version) {
  return static_cast<T*>(wl_registry_bind(Registry, Name, &Interface, Version));
}
}  // namespace

CheckerClient::CheckerClient(const std::string& Display)
    : display_(wl_display_connect(Display.empty() ? nullptr : Display.c_str())) {
  if (!display_) {
    throw std::runtime_error("cannot connect to the Wayland display " +
                             (Display.empty() ? std::string("$WAYLAND_DISPLAY") : Display) + ": " +
                             std::strerror(errno));
  }
  registry_.reset(wl_display_get_registry(display_.get()));
  static const wl_registry_listener kListener = {&CheckerClient::OnGlobal,
                                                 [](void*, wl_registry*, std::uint32_t) {}};
  // The listener has to be in place before the roundtrip dispatches the globals, or their
  // announcements would be lost.
  wl_registry_add_listener(registry_.get(), &kListener, this);
  // Globals first, then what binding them sent (the seat's capabilities, outputs' scales).
  wl_display_roundtrip(display_.get());
  // The binds are requested while the first roundtrip dispatches, so only a second one ensures
  // that the replies to them have arrived.
  wl_display_roundtrip(display_.get());
  // Only these three are required. Without the viewporter or fractional scaling Draw() uses
  // integer scales, and with no output the scale is 1.
  if (!compositor_ || !shm_ || !wm_base_) {
    throw std::runtime_error("the compositor lacks wl_compositor, wl_shm or xdg_wm_base");
  }
}

CheckerClient::~CheckerClient() = default;

// Runs once for each announced global. Binding above the announced version is a protocol error,
// hence the std::min() calls: a compositor at version 6 is bound at 4, one at 3 stays at 3.
void CheckerClient::OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name,
                             const char* Interface, std::uint32_t Version) {
  auto* self = static_cast<CheckerClient*>(Data);
  const std::string name = Interface;
  if (name == wl_compositor_interface.name) {
    self->compositor_.reset(
        Bind<wl_compositor>(Registry, Name, wl_compositor_interface, std::min(Version, 4u)));
  } else if (name == wl_shm_interface.name) {
    self->shm_.reset(Bind<wl_shm>(Registry, Name, wl_shm_interface, 1));
  } else if (name == xdg_wm_base_interface.name) {
    self->wm_base_.reset(
        Bind<xdg_wm_base>(Registry, Name, xdg_wm_base_interface, std::min(Version, 2u)));
    static const xdg_wm_base_listener kListener = {&CheckerClient::OnPing};
    xdg_wm_base_add_listener(self->wm_base_.get(), &kListener, self);
  } else if (name == wp_viewporter_interface.name) {
    self->viewporter_.reset(Bind<wp_viewporter>(Registry, Name, wp_viewporter_interface, 1));
  } else if (name == wp_fractional_scale_manager_v1_interface.name) {
    self->fractional_manager_.reset(Bind<wp_fractional_scale_manager_v1>(
        Registry, Name, wp_fractional_scale_manager_v1_interface, 1));
  } else if (name == wl_seat_interface.name && Version >= 5 && !self->seat_) {
    // Only the first seat of version 5 or later is taken. The lines it passes to the callback join
    // the same event list as the window's own.
    self->seat_ =
        std::make_unique<ClientSeat>(Bind<wl_seat>(Registry, Name, wl_seat_interface, 5),
                                     [self](const std::string& Line) { self->Tell(Line); });
  } else if (name == wl_output_interface.name && Version >= 3) {
    auto* output = Bind<wl_output>(Registry, Name, wl_output_interface, 3);
    // An output counts as scale 1 until its scale event says otherwise, which is also the
    // protocol's default.
    self->outputs_.emplace_back(output, 1);
    static const wl_output_listener kListener = {
        [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
           const char*, const char*, std::int32_t) {},
        [](void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {},
        [](void*, wl_output*) {},
        &CheckerClient::OnOutputScale,
        [](void*, wl_output*, const char*) {},
        [](void*, wl_output*, const char*) {}};
    wl_output_add_listener(output, &kListener, self);
  }
}

// Width and Height are stored before anything is sent, because a configure of 0 x 0 keeps them.
// The listeners are attached before the commit that asks for the first configure.
void CheckerClient::Show(int Width, int Height, const std::string& Title,
                         const std::string& AppId) {
  width_ = Width;
  height_ = Height;
  surface_.reset(wl_compositor_create_surface(compositor_.get()));
  if (viewporter_) viewport_.reset(wp_viewporter_get_viewport(viewporter_.get(), surface_.get()));
  if (fractional_manager_) {
    fractional_.reset(wp_fractional_scale_manager_v1_get_fractional_scale(fractional_manager_.get(),
                                                                          surface_.get()));
    static const wp_fractional_scale_v1_listener kListener = {&CheckerClient::OnPreferredScale};
    wp_fractional_scale_v1_add_listener(fractional_.get(), &kListener, this);
  }
  xdg_surface_.reset(xdg_wm_base_get_xdg_surface(wm_base_.get(), surface_.get()));
  static const xdg_surface_listener kSurface = {&CheckerClient::OnSurfaceConfigure};
  xdg_surface_add_listener(xdg_surface_.get(), &kSurface, this);
  toplevel_.reset(xdg_surface_get_toplevel(xdg_surface_.get()));
  // With xdg_wm_base bound at version 2 at most, the events of the last two slots, which came with
  // later versions, are not sent.
  static const xdg_toplevel_listener kToplevel = {
      &CheckerClient::OnToplevelConfigure, &CheckerClient::OnClose,
      [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
      [](void*, xdg_toplevel*, wl_array*) {}};
  xdg_toplevel_add_listener(toplevel_.get(), &kToplevel, this);
  xdg_toplevel_set_title(toplevel_.get(), Title.c_str());
  xdg_toplevel_set_app_id(toplevel_.get(), AppId.c_str());
  // xdg-shell wants this first commit without a buffer. The compositor answers it with a
  // configure, and only after acknowledging that may a buffer be attached.
  wl_surface_commit(surface_.get());
  // OnSurfaceConfigure() draws in the same call that sets configured_, so the first frame is
  // already committed when this wait succeeds.
  if (!DispatchUntil([this] { return configured_; }, std::chrono::seconds(10))) {
    throw std::runtime_error("the compositor did not configure the toplevel within 10 s");
  }
}

// Done() is tested before anything else, so a condition that already holds returns true without
// dispatching, even with a zero Timeout.
bool CheckerClient::DispatchUntil(const std::function<bool()>& Done,
                                  std::chrono::milliseconds Timeout) {
  wl_display* display = display_.get();
  const auto deadline = std::chrono::steady_clock::now() + Timeout;
  // wl_display_prepare_read() refuses while events are queued, so those are dispatched first. Once
  // it succeeds, each path has to end in either a read or a cancel.
  while (!Done()) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    // Sends what the caller and the handlers have queued. Without it the compositor might never
    // see a request whose answer this loop waits for.
    wl_display_flush(display);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      wl_display_cancel_read(display);
      return false;
    }
    // Short slices: Done() may wait on something other than this connection.
    pollfd fd = {wl_display_get_fd(display), POLLIN, 0};
    // With 4 ms left this waits up to 4 ms, with 500 ms left up to 10. The time left is positive
    // here, so poll() never gets a negative timeout, which would block without end.
    if (::poll(&fd, 1, static_cast<int>(std::min(left, kPollSlice).count())) > 0) {
      wl_display_read_events(display);
    } else {
      wl_display_cancel_read(display);
    }
    // The handlers run here, on the calling thread. Requests they make leave with the flush of the
    // next pass.
    if (wl_display_dispatch_pending(display) < 0) {
      throw std::runtime_error(std::string("the Wayland connection failed: ") +
                               std::strerror(wl_display_get_error(display)));
    }
  }
  return true;
}

// Compares whole lines: "configure 320" does not find "configure 320 240".
bool CheckerClient::HasEvent(const std::string& Line) const {
  return std::find(events_.begin(), events_.end(), Line) != events_.end();
}

// Squares are 8 pixels wide: (7, 0) gives 0 + 0 and is dark, (8, 0) gives 1 + 0 and is light, (8,
// 8) gives 1 + 1 and is dark again. Coordinates are expected to be non-negative, as division
// rounds toward zero.
std::uint32_t CheckerClient::CheckerPixel(int X, int Y) {
  return ((X / kCheckerCell + Y / kCheckerCell) % 2) == 0 ? kCheckerDark : kCheckerLight;
}

// A compositor may treat a client that leaves pings unanswered as hung, so events have to be
// dispatched regularly.
void CheckerClient::OnPing(void*, xdg_wm_base* Base, std::uint32_t Serial) {
  xdg_wm_base_pong(Base, Serial);
}

// Only notes the size. The xdg_surface configure that follows ends the sequence, and
// OnSurfaceConfigure() applies it there.
void CheckerClient::OnToplevelConfigure(void* Data, xdg_toplevel*, std::int32_t Width,
                                        std::int32_t Height, wl_array*) {
  auto* self = static_cast<CheckerClient*>(Data);
  self->pending_width_ = Width;
  self->pending_height_ = Height;
}

void CheckerClient::OnSurfaceConfigure(void* Data, xdg_surface* Surface, std::uint32_t Serial) {
  auto* self = static_cast<CheckerClient*>(Data);
  // 0 leaves the size to the client.
  if (self->pending_width_ > 0) self->width_ = self->pending_width_;
  // Each dimension is decided by itself: a pending 0 x 600 turns 320 x 240 into 320 x 600.
  if (self->pending_height_ > 0) self->height_ = self->pending_height_;
  // The acknowledgement has to precede the commit in Draw(), so that this commit counts as the
  // answer to Serial.
  xdg_surface_ack_configure(Surface, Serial);
  self->configured_ = true;
  self->Tell("configure " + std::to_string(self->width_) + " " + std::to_string(self->height_));
  self->Draw();
}

void CheckerClient::OnClose(void* Data, xdg_toplevel*) {
  auto* self = static_cast<CheckerClient*>(Data);
  self->closed_ = true;
  self->Tell("close");
}

// Scale counts in 120ths, so 180 means 1.5. Before the first configure it is only stored, since a
// buffer may not be attached yet; the draw on configure then uses it.
void CheckerClient::OnPreferredScale(void* Data, wp_fractional_scale_v1*, std::uint32_t Scale) {
  auto* self = static_cast<CheckerClient*>(Data);
  self->preferred_scale120_ = Scale;
  self->Tell("preferred scale " + std::to_string(Scale) + "/120");
  if (self->configured_) self->Draw();
}

void CheckerClient::OnOutputScale(void* Data, wl_output* Output, std::int32_t Factor) {
  auto* self = static_cast<CheckerClient*>(Data);
  for (auto& [output, scale] : self->outputs_) {
    if (output.get() == Output) scale = Factor;
  }
  self->Tell("output scale " + std::to_string(Factor));
  // A preferred scale takes precedence over output scales, so once one is known the new factor is
  // stored without a redraw.
  if (self->configured_ && self->preferred_scale120_ == 0) self->Draw();
}

// A frame callback fires once, so its proxy is dropped. Nothing is redrawn or told here; callers
// see the progress through FramesDone().
void CheckerClient::OnFrameDone(void* Data, wl_callback*, std::uint32_t) {
  auto* self = static_cast<CheckerClient*>(Data);
  self->frame_.reset();
  ++self->frames_done_;
}

// The line is stored before the hook runs, so a hook that reads Events() finds it there.
void CheckerClient::Tell(const std::string& Line) {
  events_.push_back(Line);
  if (OnEvent) OnEvent(Line);
}

// Takes the largest scale of all outputs, as the client does not track which one shows the
// surface: scales 1 and 2 give 2.
int CheckerClient::OutputScale() const {
  int scale = 1;
  for (const auto& output : outputs_) scale = std::max(scale, output.second);
  return scale;
}

// Must not run before the first configure is acknowledged. The attach, damage and frame requests
// are pending state that takes effect with the commit, so they have to come before it.
void CheckerClient::Draw() {
  int buffer_width = 0;
  int buffer_height = 0;
  if (preferred_scale120_ > 0 && viewport_) {
    // Rounded half away from zero, as the protocol asks.
    buffer_width = static_cast<int>((width_ * preferred_scale120_ + kScaleDenominator / 2) /
                                    kScaleDenominator);
    buffer_height = static_cast<int>((height_ * preferred_scale120_ + kScaleDenominator / 2) /
                                     kScaleDenominator);
    // The viewport maps the buffer back to logical size. At scale 180, 321 x 240 needs a buffer of
    // 482 x 360 (481.5 rounded up), shown as 321 x 240.
    wp_viewport_set_destination(viewport_.get(), width_, height_);
  } else {
    const int scale = OutputScale();
    buffer_width = width_ * scale;
    buffer_height = height_ * scale;
    // The protocol requires buffer dimensions to be multiples of the buffer scale, which the
    // products above ensure.
    wl_surface_set_buffer_scale(surface_.get(), scale);
  }
  ShmBuffer& buffer = NewBuffer(buffer_width, buffer_height);
  wl_surface_attach(surface_.get(), buffer.Buffer(), 0, 0);
  // Damage is given in buffer pixels, so the buffer's size covers the whole surface at any scale.
  wl_surface_damage_buffer(surface_.get(), 0, 0, buffer_width, buffer_height);
  // Only the callback of the latest draw is kept, so draws in quick succession need not each raise
  // the frame count.
  frame_.reset(wl_surface_frame(surface_.get()));
  static const wl_callback_listener kFrame = {&CheckerClient::OnFrameDone};
  wl_callback_add_listener(frame_.get(), &kFrame, this);
  wl_surface_commit(surface_.get());
  // No event is dispatched between the commit and this mark, so a release cannot be handled too
  // early. While marked, the buffer survives the pruning in NewBuffer().
  buffer.MarkBusy();
}

// Drops the buffers no longer busy, then adds one. The caller has to mark the result busy before
// the next call, which would otherwise destroy it. Busy buffers stay because the compositor may
// still read their pixels.
ShmBuffer& CheckerClient::NewBuffer(int Width, int Height) {
  buffers_.remove_if([](const std::unique_ptr<ShmBuffer>& Buffer) { return !Buffer->Busy(); });
  auto& buffer = buffers_.emplace_back(std::make_unique<ShmBuffer>(shm_.get(), Width, Height));
  // The index takes rows of exactly Width pixels with no padding between them.
  std::uint32_t* pixels = buffer->Pixels();
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) pixels[y * Width + x] = kOpaque | CheckerPixel(x, y);
  }
  return *buffer;
}

// Needs a toplevel from Show(). The size is stored for OnPopupConfigure(), which draws later.
void CheckerClient::ShowPopup(int X, int Y, int Width, int Height) {
  popup_width_ = Width;
  popup_height_ = Height;
  popup_surface_.reset(wl_compositor_create_surface(compositor_.get()));
  popup_xdg_surface_.reset(xdg_wm_base_get_xdg_surface(wm_base_.get(), popup_surface_.get()));
  static const xdg_surface_listener kSurface = {&CheckerClient::OnPopupConfigure};
  xdg_surface_add_listener(popup_xdg_surface_.get(), &kSurface, this);
  const WaylandPtr<xdg_positioner> positioner(xdg_wm_base_create_positioner(wm_base_.get()));
  xdg_positioner_set_size(positioner.get(), Width, Height);
  // A 1 x 1 anchor at (X, Y), its top left corner and a gravity to the bottom right together put
  // the popup's top left corner at (X, Y), unless the compositor places it otherwise.
  xdg_positioner_set_anchor_rect(positioner.get(), X, Y, 1, 1);
  xdg_positioner_set_anchor(positioner.get(), XDG_POSITIONER_ANCHOR_TOP_LEFT);
  xdg_positioner_set_gravity(positioner.get(), XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
  popup_.reset(
      xdg_surface_get_popup(popup_xdg_surface_.get(), xdg_surface_.get(), positioner.get()));
  static const xdg_popup_listener kPopup = {
      [](void* Data, xdg_popup*, std::int32_t X, std::int32_t Y, std::int32_t Width,
         std::int32_t Height) {
        static_cast<CheckerClient*>(Data)->Tell("popup configure " + std::to_string(X) + " " +
                                                std::to_string(Y) + " " + std::to_string(Width) +
                                                " " + std::to_string(Height));
      },
      [](void* Data, xdg_popup*) { static_cast<CheckerClient*>(Data)->Tell("popup done"); },
      [](void*, xdg_popup*, std::uint32_t) {}};
  xdg_popup_add_listener(popup_.get(), &kPopup, this);
  // Again a commit without a buffer to request the configure. Nothing waits for it here, so the
  // caller has to dispatch events before the popup is drawn.
  wl_surface_commit(popup_surface_.get());
}

// Requests no frame callback, so popup drawing does not count in FramesDone().
void CheckerClient::OnPopupConfigure(void* Data, xdg_surface* Surface, std::uint32_t Serial) {
  auto* self = static_cast<CheckerClient*>(Data);
  xdg_surface_ack_configure(Surface, Serial);
  ShmBuffer& buffer = self->NewBuffer(self->popup_width_, self->popup_height_);
  wl_surface_attach(self->popup_surface_.get(), buffer.Buffer(), 0, 0);
  wl_surface_damage_buffer(self->popup_surface_.get(), 0, 0, buffer.Width(), buffer.Height());
  wl_surface_commit(self->popup_surface_.get());
  buffer.MarkBusy();
}

// Counts toplevel and popup buffers together. Released ones may still be in the list until the
// next NewBuffer(), hence the test.
int CheckerClient::BusyBuffers() const {
  int busy = 0;
  for (const auto& buffer : buffers_) busy += buffer->Busy() ? 1 : 0;
  return busy;
}

}  // namespace wltest
