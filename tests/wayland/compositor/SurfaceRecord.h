#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wltest {

enum class SurfaceRole { None, Toplevel, Popup, Subsurface, Cursor };

// What a client's surface showed at its latest commit, as the test compositor saw it.
struct SurfaceRecord {
  std::uint32_t Id = 0;  // the compositor's own number, 1 for the first surface
  SurfaceRole Role = SurfaceRole::None;
  std::uint32_t ParentId = 0;  // a popup's or subsurface's parent surface; 0 for none
  std::string Title;
  std::string AppId;
  int Commits = 0;
  bool Destroyed = false;
  // The buffer attached at the latest commit that had one, copied then; 0 x 0 after a null one.
  int BufferWidth = 0;
  int BufferHeight = 0;
  std::uint32_t BufferFormat = 0;     // a wl_shm format
  std::vector<std::uint32_t> Pixels;  // row by row, no padding
  int BufferScale = 1;
  // Commits whose buffer damage reached past the buffer's edges: the protocol allows it, but
  // our client damaging past its buffer drew past it too.
  int DamageOutsideBuffer = 0;
  // wp_viewport's destination; -1 x -1 when unset.
  int ViewportWidth = -1;
  int ViewportHeight = -1;
  // A subsurface's position in its parent, and xdg_surface's window geometry.
  int X = 0;
  int Y = 0;
  int GeometryWidth = 0;
  int GeometryHeight = 0;
  // An xdg surface's latest configure (its size and serial) and the latest serial the client
  // acknowledged.
  int ConfiguredWidth = 0;
  int ConfiguredHeight = 0;
  std::uint32_t ConfiguredSerial = 0;
  std::uint32_t AckedSerial = 0;

  std::uint32_t Pixel(int PixelX, int PixelY) const {
    return Pixels[static_cast<std::size_t>(PixelY) * static_cast<std::size_t>(BufferWidth) +
                  static_cast<std::size_t>(PixelX)];
  }
};

}  // namespace wltest
