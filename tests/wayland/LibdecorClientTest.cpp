// A libdecor client (its cairo plugin, as no decoration manager is offered) in the test
// compositor: it maps, and its frame's subsurfaces show up under the toplevel.
#include <gtest/gtest.h>
#include <libdecor.h>
#include <poll.h>

#include <chrono>
#include <cstring>
#include <list>
#include <memory>
#include <string>

#include "ShmBuffer.h"
#include "TestCompositor.h"
#include "WaylandPtr.h"

namespace {

using namespace std::chrono_literals;
using wltest::SurfaceRecord;
using wltest::SurfaceRole;
using wltest::TestCompositor;
using wltest::WaylandPtr;

// Opens one window through libdecor and looks at it from the compositor's side. DecoratedWindow
// connects, binds its globals and maps a frame, but its content is drawn only once DispatchUntil
// runs libdecor's loop, which calls OnConfigure to settle the size and commit a grey buffer. The
// test waits for that callback first, then keeps the same loop turning while it polls the
// compositor's records, because the client has to go on dispatching for its frame to appear.
// Either wait gives false at the timeout.
constexpr auto kTimeout = 10s;
constexpr int kContentWidth = 240;
constexpr int kContentHeight = 160;
// The longest wait inside one dispatch call, so on a quiet connection the condition and the
// deadline are still looked at about every 10 ms.
constexpr int kDispatchSliceMs = 10;

// One deleter serves both handle types: overload resolution picks the unref that fits the pointer.
struct LibdecorDeleter {
  void operator()(libdecor* Context) const { libdecor_unref(Context); }
  void operator()(libdecor_frame* Frame) const { libdecor_frame_unref(Frame); }
};

// A window whose frame libdecor draws, with grey content in wl_shm buffers of our own.
class DecoratedWindow {
 public:
  explicit DecoratedWindow(const std::string& Display)
      : display_(wl_display_connect(Display.c_str())) {
    if (!display_) throw std::runtime_error("cannot connect to " + Display);
    registry_.reset(wl_display_get_registry(display_.get()));
    // Static because libwayland keeps the pointer to the listener, not a copy, so it has to
    // outlive the constructor.
    static const wl_registry_listener kListener = {&DecoratedWindow::OnGlobal,
                                                   [](void*, wl_registry*, std::uint32_t) {}};
    wl_registry_add_listener(registry_.get(), &kListener, this);
    // Globals arrive as events: compositor_ and shm_ stay null until this round trip has run
    // OnGlobal, and the surface below is made from compositor_.
    wl_display_roundtrip(display_.get());
    static libdecor_interface interface {};
    interface.error = [](libdecor*, libdecor_error, const char* Message) {
      ADD_FAILURE() << "libdecor: " << Message;
    };
    context_.reset(libdecor_new(display_.get(), &interface));
    surface_.reset(wl_compositor_create_surface(compositor_.get()));
    static libdecor_frame_interface frame_interface{};
    frame_interface.configure = &DecoratedWindow::OnConfigure;
    frame_interface.close = [](libdecor_frame*, void*) {};
    // libdecor asks for this when its subsurfaces have changed: synchronized subsurface state
    // takes effect only with a commit of the parent surface.
    frame_interface.commit = [](libdecor_frame*, void* Data) {
      wl_surface_commit(static_cast<DecoratedWindow*>(Data)->surface_.get());
    };
    frame_.reset(libdecor_decorate(context_.get(), surface_.get(), &frame_interface, this));
    libdecor_frame_set_title(frame_.get(), "decorated");
    libdecor_frame_set_app_id(frame_.get(), "org.imaview.Decorated");
    libdecor_frame_map(frame_.get());
  }

  // libdecor's own loop, in slices, until Done() or the timeout.
  bool DispatchUntil(const std::function<bool()>& Done) {
    // Done is tested before the first dispatch, so a condition already met returns at once. A
    // negative dispatch result means an error and ends the wait early.
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (!Done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (libdecor_dispatch(context_.get(), kDispatchSliceMs) < 0) return false;
    }
    return true;
  }

  bool Configured() const { return configured_; }

 private:
  static void OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name, const char* Interface,
                       std::uint32_t) {
    auto* self = static_cast<DecoratedWindow*>(Data);
    if (std::strcmp(Interface, wl_compositor_interface.name) == 0) {
      // Version 4 is what wl_surface_damage_buffer needs, as a surface takes its version from the
      // compositor object that made it.
      self->compositor_.reset(static_cast<wl_compositor*>(
          wl_registry_bind(Registry, Name, &wl_compositor_interface, 4)));
    } else if (std::strcmp(Interface, wl_shm_interface.name) == 0) {
      self->shm_.reset(
          static_cast<wl_shm*>(wl_registry_bind(Registry, Name, &wl_shm_interface, 1)));
    }
  }

  // Answers a configure with one complete frame: settle the size, commit libdecor's state, then
  // attach and commit a buffer of that size.
  static void OnConfigure(libdecor_frame* Frame, libdecor_configuration* Configuration,
                          void* Data) {
    auto* self = static_cast<DecoratedWindow*>(Data);
    int width = kContentWidth;
    int height = kContentHeight;
    // No size from the compositor leaves it to us.
    if (!libdecor_configuration_get_content_size(Configuration, Frame, &width, &height) ||
        width <= 0 || height <= 0) {
      // Both are set again, since the call may have changed either one: 0 x 300 becomes 240 x 160,
      // not 240 x 300.
      width = kContentWidth;
      height = kContentHeight;
    }
    std::unique_ptr<libdecor_state, decltype(&libdecor_state_free)> state(
        libdecor_state_new(width, height), &libdecor_state_free);
    // Has to come before the surface commit, so that the acknowledged configure and the new
    // geometry apply together with the buffer attached below.
    libdecor_frame_commit(Frame, state.get(), Configuration);
    // Busy buffers stay alive, as the compositor may still read them; the others are freed before
    // the new one is added.
    self->buffers_.remove_if([](const auto& Buffer) { return !Buffer->Busy(); });
    auto& buffer = self->buffers_.emplace_back(
        std::make_unique<wltest::ShmBuffer>(self->shm_.get(), width, height));
    std::fill_n(buffer->Pixels(), width * height, 0x808080u);
    wl_surface_attach(self->surface_.get(), buffer->Buffer(), 0, 0);
    wl_surface_damage_buffer(self->surface_.get(), 0, 0, width, height);
    wl_surface_commit(self->surface_.get());
    buffer->MarkBusy();
    self->configured_ = true;
  }

  // Destruction runs backwards through these members: the frame goes before its surface and the
  // context, and the display connection goes last.
  WaylandPtr<wl_display> display_;
  WaylandPtr<wl_registry> registry_;
  WaylandPtr<wl_compositor> compositor_;
  WaylandPtr<wl_shm> shm_;
  std::unique_ptr<libdecor, LibdecorDeleter> context_;
  WaylandPtr<wl_surface> surface_;
  std::unique_ptr<libdecor_frame, LibdecorDeleter> frame_;
  std::list<std::unique_ptr<wltest::ShmBuffer>> buffers_;
  bool configured_ = false;
};

TEST(LibdecorClientTest, FrameSubsurfacesShowUpUnderTheToplevel) {
  TestCompositor compositor;
  DecoratedWindow window(compositor.SocketPath());
  ASSERT_TRUE(window.DispatchUntil([&] { return window.Configured(); }))
      << "libdecor never configured the frame";

  std::optional<SurfaceRecord> toplevel;
  std::vector<SurfaceRecord> frame_parts;
  const bool shown = window.DispatchUntil([&] {
    // A zero wait only looks at the present records; waiting here would hold up the client's own
    // dispatching.
    toplevel = compositor.WaitFor(
        [](const SurfaceRecord& Record) {
          return Record.Role == SurfaceRole::Toplevel && Record.BufferWidth > 0;
        },
        0ms);
    if (!toplevel) return false;
    // Rebuilt at each poll, so the list describes one moment and holds no part twice.
    frame_parts.clear();
    for (const SurfaceRecord& record : compositor.Surfaces()) {
      if (record.Role == SurfaceRole::Subsurface && record.ParentId == toplevel->Id &&
          record.BufferWidth > 0) {
        frame_parts.push_back(record);
      }
    }
    return !frame_parts.empty();
  });
  ASSERT_TRUE(shown) << "no toplevel with drawn subsurfaces; surfaces seen: "
                     << compositor.Surfaces().size();
  EXPECT_EQ(toplevel->Title, "decorated");
  EXPECT_EQ(toplevel->AppId, "org.imaview.Decorated");
  EXPECT_EQ(toplevel->BufferWidth, kContentWidth);
  EXPECT_EQ(toplevel->BufferHeight, kContentHeight);
}

}  // namespace
