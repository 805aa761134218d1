#pragma once

#include <cstdint>
#include <memory>

#include "backends/wayland/Handles.h"

struct wl_cursor_theme;

namespace vcl::wayland {

class Connection;

// The arrow from the user's cursor theme (XCURSOR_THEME, XCURSOR_SIZE), set on every pointer
// enter: a Wayland client has no cursor until it sets one. Drawn for the surface's scale.
class Cursor {
 public:
  explicit Cursor(Connection& Display);
  ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  void Set(wl_pointer* Pointer, std::uint32_t EnterSerial, int Scale);

 private:
  struct ThemeDeleter {
    void operator()(wl_cursor_theme* Theme) const;
  };

  Connection& display_;
  std::unique_ptr<wl_cursor_theme, ThemeDeleter> theme_;
  int themeScale_ = 0;
  Handle<wl_surface> surface_;
};

}  // namespace vcl::wayland
