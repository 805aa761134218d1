#pragma once

#include <cstdint>
#include <memory>

struct wl_display;
struct wl_registry;
struct wl_output;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace fwtest::wl {

// A pointer of our own in a wlroots compositor's seat (zwlr_virtual_pointer_v1), on a
// connection of its own: its moves and buttons go the way a mouse's do, also to the surface a
// held button keeps, which swaymsg's cursor commands do not reach.
class VirtualPointer {
 public:
  // On $WAYLAND_DISPLAY; throws where the compositor has no virtual pointers.
  VirtualPointer();
  ~VirtualPointer();
  VirtualPointer(const VirtualPointer&) = delete;
  VirtualPointer& operator=(const VirtualPointer&) = delete;

  // To the device pixel (X, Y) of the first output, whose size this is.
  void MoveTo(int X, int Y);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // A Linux input button code (BTN_LEFT ...).
  void Button(std::uint32_t Code, bool Pressed);

 private:
  static void OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name, const char* Interface,
                       std::uint32_t Version);
  // Lets go of all of it, the connection last.
  void Close();
  // Sends what is queued and waits until the compositor has handled it.
  void Sync();

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_output* output_ = nullptr;
  int width_ = 0;  // the output's mode, device pixels
  int height_ = 0;
  zwlr_virtual_pointer_manager_v1* manager_ = nullptr;
  zwlr_virtual_pointer_v1* pointer_ = nullptr;
};

}  // namespace fwtest::wl
