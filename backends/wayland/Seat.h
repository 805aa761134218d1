#pragma once

#include <cstdint>
#include <memory>

#include "backends/linux/Keyboard.h"
#include "backends/wayland/Cursor.h"
#include "backends/wayland/Handles.h"
#include "framework/backend/Backend.h"
#include "framework/backend/Geometry.h"
#include "framework/backend/SurfaceEvents.h"

namespace vcl::wayland {

class Backend;
class Surface;

// The keyboard and the pointer of the compositor's seat, handed to the surfaces they are on.
// Keys go through xkbcommon with the compositor's keymap (a new one on every keymap event);
// a held key repeats at the rate and delay the compositor announces, as repeating is the
// client's own on Wayland. While a menu is open it takes the pointer's events, in its own
// coordinates, and the keys, as it holds both on the other platforms.
class Seat {
 public:
  // Listens to the seat the connection binds for it.
  explicit Seat(Backend& Owner);
  ~Seat();
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;

  // The latest input event's serial: a menu's grab and an activation name it.
  std::uint32_t Serial() const { return serial_; }
  wl_surface* KeyboardFocus() const;
  void Forget(const Surface& Gone);

 private:
  enum class PointerAction { Move, Press, Release };

  static void OnCapabilities(void* Data, wl_seat*, std::uint32_t Capabilities);
  static void OnKeymap(void* Data, wl_keyboard*, std::uint32_t Format, int Fd, std::uint32_t Size);
  static void OnKeyboardEnter(void* Data, wl_keyboard*, std::uint32_t Serial, wl_surface* Target,
                              wl_array*);
  static void OnKeyboardLeave(void* Data, wl_keyboard*, std::uint32_t, wl_surface*);
  static void OnKey(void* Data, wl_keyboard*, std::uint32_t Serial, std::uint32_t,
                    std::uint32_t Key, std::uint32_t State);
  static void OnModifiers(void* Data, wl_keyboard*, std::uint32_t, std::uint32_t Depressed,
                          std::uint32_t Latched, std::uint32_t Locked, std::uint32_t Group);
  static void OnRepeatInfo(void* Data, wl_keyboard*, std::int32_t Rate, std::int32_t Delay);
  static void OnPointerEnter(void* Data, wl_pointer*, std::uint32_t Serial, wl_surface* Target,
                             wl_fixed_t X, wl_fixed_t Y);
  static void OnPointerLeave(void* Data, wl_pointer*, std::uint32_t, wl_surface*);
  static void OnMotion(void* Data, wl_pointer*, std::uint32_t, wl_fixed_t X, wl_fixed_t Y);
  static void OnButton(void* Data, wl_pointer*, std::uint32_t Serial, std::uint32_t,
                       std::uint32_t Button, std::uint32_t State);

  // The keyboard with the compositor's latest keymap, compiled at the first key or modifier
  // after it came: compiling one takes milliseconds that the first frame need not wait for.
  linuxui::Keyboard& Keys();
  // Where keys go: the window with the keyboard, or the menu open over it.
  Surface* KeyTarget() const;
  void KeyPressed(std::uint32_t Key);
  void KeyReleased(std::uint32_t Key);
  void Repeat();
  void StopRepeat();
  void Deliver(PointerAction Action, backend::MouseButton Button = backend::MouseButton::Left);

  Backend& owner_;
  wl_seat* seat_;
  Handle<wl_keyboard> keyboard_;
  Handle<wl_pointer> pointer_;
  std::unique_ptr<linuxui::Keyboard> keys_;
  struct Keymap {
    int Fd = -1;
    std::uint32_t Format = 0;
    std::uint32_t Size = 0;
    Keymap() = default;
    ~Keymap();
    Keymap(const Keymap&) = delete;
    Keymap& operator=(const Keymap&) = delete;
  };
  std::unique_ptr<Keymap> keymap_;  // the latest, not yet compiled
  Cursor cursor_;
  Surface* keyFocus_ = nullptr;
  Surface* pointerFocus_ = nullptr;
  backend::Point pointerAt_;  // device pixels in pointerFocus_
  std::uint32_t serial_ = 0;
  int repeatRate_ = 25;  // per second; 0: no repeat
  int repeatDelayMs_ = 600;
  std::uint32_t repeatKey_ = 0;
  backend::Backend::TimerId repeatTimer_ = 0;
};

}  // namespace vcl::wayland
