#include "backends/wayland/Cursor.h"

#include <wayland-cursor.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "backends/wayland/Connection.h"

// Last: libwayland-cursor's names, from here on calls into the library opened at run time.
#include "WaylandCursorCalls.h"

namespace vcl::wayland {
namespace {

constexpr int DefaultCursorSize = 24;  // logical pixels, as desktops set XCURSOR_SIZE

int CursorSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  const int value = size != nullptr ? std::atoi(size) : 0;
  return value > 0 ? value : DefaultCursorSize;
}

// libwayland-cursor, opened at the first pointer enter. Without it the window shows whatever
// cursor the compositor left: said once, not an error.
bool CursorLibraryOpens() {
  static bool said = false;
  try {
    WaylandCursor::Get();
    return true;
  } catch (const std::exception& Error) {
    if (!said) std::fprintf(stderr, "imaview: no cursor: %s\n", Error.what());
    said = true;
    return false;
  }
}

}  // namespace

void Cursor::ThemeDeleter::operator()(wl_cursor_theme* Theme) const {
  wl_cursor_theme_destroy(Theme);
}

Cursor::Cursor(Connection& Display)
    : display_(Display), surface_(wl_compositor_create_surface(Display.Compositor())) {}

Cursor::~Cursor() = default;

void Cursor::Set(wl_pointer* Pointer, std::uint32_t EnterSerial, int Scale) {
  if (themeScale_ != Scale) {
    if (!CursorLibraryOpens()) return;
    // libwayland-cursor falls back to its own arrows where no theme is installed.
    theme_.reset(
        wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), CursorSize() * Scale, display_.Shm()));
    themeScale_ = Scale;
  }
  wl_cursor* arrow =
      theme_ != nullptr ? wl_cursor_theme_get_cursor(theme_.get(), "left_ptr") : nullptr;
  if (arrow == nullptr || arrow->image_count == 0) return;
  wl_cursor_image* image = arrow->images[0];
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (buffer == nullptr) return;
  wl_surface_set_buffer_scale(surface_.get(), Scale);
  wl_surface_attach(surface_.get(), buffer, 0, 0);
  wl_surface_damage_buffer(surface_.get(), 0, 0, static_cast<std::int32_t>(image->width),
                           static_cast<std::int32_t>(image->height));
  wl_surface_commit(surface_.get());
  wl_pointer_set_cursor(Pointer, EnterSerial, surface_.get(),
                        static_cast<std::int32_t>(image->hotspot_x) / Scale,
                        static_cast<std::int32_t>(image->hotspot_y) / Scale);
}

}  // namespace vcl::wayland
