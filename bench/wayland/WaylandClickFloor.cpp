/*
 * Shows one bare toplevel and then, for each press, puts a newly mapped picture on it. The
 * constructor writes a sample file to a temporary folder, then connects and waits for the window's
 * first configure, so this set-up stays outside the timed presses. Each press reads that file,
 * maps it into shared memory, commits it on the kept surface and blocks until the compositor has
 * answered. Failures on the way are thrown as std::runtime_error.
 */
#include "bench/wayland/WaylandClickFloor.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "FormDriver.h"
#include "bench/GreyMapping.h"
#include "image/ImageConstants.h"
#include "xdg-shell-client-protocol.h"

namespace bench {
namespace {

using image::ImageSide;

// Four bytes for each pixel, with no padding between rows: the stride given in Press relies on
// this.
constexpr std::size_t PixelBytes =
    static_cast<std::size_t>(ImageSide) * ImageSide * sizeof(std::uint32_t);

// Press takes its block from malloc, so unique_ptr must release it with free, not delete.
struct Freer {
  void operator()(void* Block) const { std::free(Block); }
};

}  // namespace

// The connection and the one toplevel, configured and shown.
struct WaylandClickFloor::Window {
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* shell = nullptr;
  wl_surface* surface = nullptr;
  xdg_surface* xdg = nullptr;
  xdg_toplevel* toplevel = nullptr;
  bool configured = false;

  Window() : display(wl_display_connect(nullptr)) {
    if (display == nullptr) throw std::runtime_error("needs a Wayland compositor");
    registry = wl_display_get_registry(display);
    // Static because libwayland keeps the pointer to the listener, not a copy, and calls through
    // it in later dispatches.
    static const wl_registry_listener listener{
        [](void* Data, wl_registry* Registry, std::uint32_t Name, const char* Interface,
           std::uint32_t) {
          auto* w = static_cast<Window*>(Data);
          if (std::strcmp(Interface, wl_compositor_interface.name) == 0) {
            // Version 4 is the first whose surfaces accept the damage_buffer request that Press
            // sends.
            w->compositor = static_cast<wl_compositor*>(
                wl_registry_bind(Registry, Name, &wl_compositor_interface, 4));
          } else if (std::strcmp(Interface, wl_shm_interface.name) == 0) {
            w->shm = static_cast<wl_shm*>(wl_registry_bind(Registry, Name, &wl_shm_interface, 1));
          } else if (std::strcmp(Interface, xdg_wm_base_interface.name) == 0) {
            w->shell = static_cast<xdg_wm_base*>(
                wl_registry_bind(Registry, Name, &xdg_wm_base_interface, 1));
          }
        },
        [](void*, wl_registry*, std::uint32_t) {}};
    wl_registry_add_listener(registry, &listener, this);
    // The globals are announced before the reply to this sync, so the binds are done when it
    // returns.
    wl_display_roundtrip(display);
    if (compositor == nullptr || shm == nullptr || shell == nullptr) {
      // A constructor that throws never reaches the destructor, so the connection is ended here.
      Close();
      throw std::runtime_error("the compositor lacks wl_compositor, wl_shm or xdg_wm_base");
    }
    static const xdg_wm_base_listener shellListener{
        [](void*, xdg_wm_base* Shell, std::uint32_t Serial) { xdg_wm_base_pong(Shell, Serial); }};
    xdg_wm_base_add_listener(shell, &shellListener, nullptr);
    surface = wl_compositor_create_surface(compositor);
    xdg = xdg_wm_base_get_xdg_surface(shell, surface);
    static const xdg_surface_listener surfaceListener{
        [](void* Data, xdg_surface* Surface, std::uint32_t Serial) {
          xdg_surface_ack_configure(Surface, Serial);
          static_cast<Window*>(Data)->configured = true;
        }};
    xdg_surface_add_listener(xdg, &surfaceListener, this);
    toplevel = xdg_surface_get_toplevel(xdg);
    xdg_toplevel_set_app_id(toplevel, "imaview-click-floor");
    // A commit without a buffer asks for the first configure. Attaching a buffer before that
    // configure is acknowledged is a protocol error, hence the wait below.
    wl_surface_commit(surface);
    while (!configured && wl_display_dispatch(display) >= 0) {
    }
  }
  ~Window() { Close(); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Goes from the role object down to the surface and then the globals, as xdg-shell demands:
  // toplevel before xdg_surface, that before wl_surface. The null checks serve a constructor that
  // stopped halfway. Call it once, since display is not cleared.
  void Close() {
    if (toplevel != nullptr) xdg_toplevel_destroy(toplevel);
    if (xdg != nullptr) xdg_surface_destroy(xdg);
    if (surface != nullptr) wl_surface_destroy(surface);
    if (shell != nullptr) xdg_wm_base_destroy(shell);
    if (shm != nullptr) wl_shm_destroy(shm);
    if (compositor != nullptr) wl_compositor_destroy(compositor);
    if (registry != nullptr) wl_registry_destroy(registry);
    wl_display_disconnect(display);
    toplevel = nullptr;
    xdg = nullptr;
    surface = nullptr;
    shell = nullptr;
    shm = nullptr;
    compositor = nullptr;
    registry = nullptr;
  }
};

// 0x0800 has only bit 11 set, so bits 4-11 give 0x80, grey 128 in every pixel. folder_ is declared
// before file_ and so exists when the file is written.
WaylandClickFloor::WaylandClickFloor()
    : file_(folder_
                .Write(image::SampleFileName,
                       uitest::SampleFile([](int, int) { return std::uint16_t{0x0800}; }))
                .string()),
      window_(std::make_unique<Window>()) {}

// Defined here because unique_ptr needs the complete Window to delete it.
WaylandClickFloor::~WaylandClickFloor() = default;

void WaylandClickFloor::Press(CodePath Path) {
  const std::unique_ptr<std::uint8_t, Freer> samples(
      static_cast<std::uint8_t*>(std::malloc(image::SampleBytes)));
  const int file = ::open(file_.c_str(), O_RDONLY);
  const ssize_t got = file >= 0 ? ::read(file, samples.get(), image::SampleBytes) : -1;
  if (file >= 0) ::close(file);
  // A failed open leaves got at -1, and a short read counts as a failure too.
  if (samples == nullptr || got != image::SampleBytes) {
    throw std::runtime_error("cannot read the sample file");
  }

  const int memory = memfd_create("click-floor", MFD_CLOEXEC);
  // A new memfd has length zero, and touching mapped pages beyond its end would raise SIGBUS.
  if (memory < 0 || ftruncate(memory, PixelBytes) != 0) {
    if (memory >= 0) ::close(memory);
    throw std::runtime_error("cannot make the buffer's memory");
  }
  void* mapped = mmap(nullptr, PixelBytes, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
  if (mapped == MAP_FAILED) {
    ::close(memory);
    throw std::runtime_error("cannot map the buffer's memory");
  }
  auto* pixels = static_cast<std::uint32_t*>(mapped);
  MapGreys(Path, samples.get(), pixels);
  wl_shm_pool* pool = wl_shm_create_pool(window_->shm, memory, PixelBytes);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, ImageSide, ImageSide, ImageSide * 4,
                                                WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, so the pool object can go at once.
  wl_shm_pool_destroy(pool);
  wl_surface_attach(window_->surface, buffer, 0, 0);
  wl_surface_damage_buffer(window_->surface, 0, 0, ImageSide, ImageSide);
  wl_surface_commit(window_->surface);
  // Requests are handled in order, so the reply shows that the commit was processed. Pings and
  // later configures are also answered while this waits.
  wl_display_roundtrip(window_->display);  // the reply to the sync sent after the commit
  wl_buffer_destroy(buffer);
  munmap(mapped, PixelBytes);
  ::close(memory);
}

}  // namespace bench
