#pragma once

#include <wayland-server.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CoreGlobals.h"

namespace wltest {

// wl_seat "seat0" with a keyboard (a US layout keymap made by xkbcommon, no key repeat until a
// test sets it) and a pointer. Events go to the client of the surface that has the focus. The
// keyboard goes only where a test sends it: it may enter a subsurface (as weston gives it to a
// clicked frame), and it stays on a popup's parent during the popup's grab (as sway keeps it).
class Seat {
 public:
  Seat(wl_display* Display, CoreGlobals& Core);
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;
  ~Seat();

  // Each returns false when surface Id is gone or has no client keyboard or pointer yet.
  bool KeyboardEnter(std::uint32_t Id);
  bool Key(std::uint32_t EvdevKey, bool Pressed);
  // wl_keyboard.repeat_info to every keyboard, at once and to those made later: a compositor
  // sends it again when its settings change, also while a key is held.
  bool SetRepeatInfo(std::int32_t Rate, std::int32_t DelayMs);
  bool PointerEnter(std::uint32_t Id, double X, double Y);
  bool PointerMotion(double X, double Y);
  bool PointerButton(std::uint32_t EvdevButton, bool Pressed);

 private:
  static void Bind(wl_client* Client, void* Data, std::uint32_t Version, std::uint32_t Id);
  void GetKeyboard(wl_resource* SeatResource, std::uint32_t Id);
  void GetPointer(wl_resource* SeatResource, std::uint32_t Id);
  // The focused surface's client's objects among Resources; none when it is gone.
  std::vector<wl_resource*> Focused(const std::vector<wl_resource*>& Resources,
                                    std::uint32_t Focus) const;
  std::uint32_t Serial() const { return wl_display_next_serial(display_); }

  wl_display* display_;
  CoreGlobals& core_;
  std::string keymap_;
  wl_global* global_;
  std::vector<wl_resource*> keyboards_;
  std::vector<wl_resource*> pointers_;
  std::uint32_t keyboard_focus_ = 0;
  std::int32_t repeat_rate_ = 0;   // per second; 0: no repeat
  std::int32_t repeat_delay_ = 0;  // milliseconds
  std::uint32_t pointer_focus_ = 0;
};

}  // namespace wltest
