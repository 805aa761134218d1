/*
 * Turns the seat's keyboard and pointer events into calls on the events of the surface concerned.
 * Enter and leave events set the two focus pointers, which later keys, motions and buttons rely
 * on; an open popup then takes over input meant for its parent. Keys pass through a keymap loaded
 * at first need, and repeats are made here with one timer at a time, because the compositor sends
 * just the press and the release. Focus pointers are not owned, so a surface must be passed to
 * Forget before it is destroyed.
 */
#include "backends/wayland/Seat.h"

#include <linux/input-event-codes.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "backends/wayland/Backend.h"
#include "backends/wayland/Connection.h"
#include "backends/wayland/Surface.h"

namespace vcl::wayland {
namespace {

// The A key, 30 in evdev, is 38 for xkb.
constexpr std::uint32_t EvdevToXkb = 8;  // xkb's keycodes are evdev's + 8
constexpr int MillisecondsPerSecond = 1000;
constexpr std::chrono::milliseconds MinRepeatInterval{1};  // the timers' resolution

}  // namespace

Seat::Seat(Backend& Owner)
    : owner_(Owner), seat_(Owner.Display().BindSeat()), cursor_(Owner.Display()) {
  if (seat_ == nullptr) return;  // no keyboard, no pointer
  static constexpr wl_seat_listener listener{&Seat::OnCapabilities,
                                             [](void*, wl_seat*, const char*) {}};
  // Added right after the binding, before events are dispatched again, or the first capabilities
  // would be missed and no keyboard or pointer made.
  wl_seat_add_listener(seat_, &listener, this);
}

Seat::~Seat() {
  // The timer's callback holds this, so it must not outlive the seat.
  StopRepeat();
}

wl_surface* Seat::KeyboardFocus() const {
  return keyFocus_ != nullptr ? keyFocus_->Proxy() : nullptr;
}

// Drops both pointers to a surface that is going. A repeat ends with the keyboard focus, or its
// next tick would look for a target through a dead pointer.
void Seat::Forget(const Surface& Gone) {
  if (keyFocus_ == &Gone) {
    StopRepeat();
    keyFocus_ = nullptr;
  }
  if (pointerFocus_ == &Gone) pointerFocus_ = nullptr;
}

// Capabilities is the whole present set, not a change, so it is compared with the proxies held.
// Going from pointer and keyboard (3) to pointer alone (1) drops the keyboard and leaves the
// pointer as it is.
void Seat::OnCapabilities(void* Data, wl_seat* Proxy, std::uint32_t Capabilities) {
  auto* self = static_cast<Seat*>(Data);
  const bool keyboard = (Capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (keyboard && self->keyboard_ == nullptr) {
    static constexpr wl_keyboard_listener keyListener{
        &Seat::OnKeymap, &Seat::OnKeyboardEnter, &Seat::OnKeyboardLeave,
        &Seat::OnKey,    &Seat::OnModifiers,     &Seat::OnRepeatInfo};
    self->keyboard_.reset(wl_seat_get_keyboard(Proxy));
    wl_keyboard_add_listener(self->keyboard_.get(), &keyListener, self);
  } else if (!keyboard && self->keyboard_ != nullptr) {
    self->StopRepeat();
    self->keyboard_.reset();
    self->keyFocus_ = nullptr;
  }
  const bool pointer = (Capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (pointer && self->pointer_ == nullptr) {
    static constexpr wl_pointer_listener pointerListener{
        &Seat::OnPointerEnter,
        &Seat::OnPointerLeave,
        &Seat::OnMotion,
        &Seat::OnButton,
        [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
        [](void*, wl_pointer*) {},
        [](void*, wl_pointer*, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
        nullptr};  // axis_value120: version 8, above the one bound
    self->pointer_.reset(wl_seat_get_pointer(Proxy));
    wl_pointer_add_listener(self->pointer_.get(), &pointerListener, self);
  } else if (!pointer && self->pointer_ != nullptr) {
    self->pointer_.reset();
    self->pointerFocus_ = nullptr;
  }
}

Seat::Keymap::~Keymap() {
  if (Fd >= 0) close(Fd);
}

// Takes the descriptor and puts off the parsing until Keys. A keymap still waiting is replaced,
// and its destructor closes its descriptor.
void Seat::OnKeymap(void* Data, wl_keyboard*, std::uint32_t Format, int Fd, std::uint32_t Size) {
  auto* self = static_cast<Seat*>(Data);
  self->keymap_ = std::make_unique<Keymap>();
  self->keymap_->Fd = Fd;
  self->keymap_->Format = Format;
  self->keymap_->Size = Size;
}

linuxui::Keyboard& Seat::Keys() {
  if (keys_ == nullptr) keys_ = std::make_unique<linuxui::Keyboard>();
  if (keymap_ != nullptr) {
    // Moved out first, so a keymap that fails to load is not tried again at every key.
    const std::unique_ptr<Keymap> keymap = std::move(keymap_);
    try {
      // With -1 left behind, the Keymap's destructor does not close a descriptor that has been
      // handed over.
      keys_->LoadCompositorKeymap(std::exchange(keymap->Fd, -1), keymap->Format, keymap->Size);
    } catch (const std::exception& Error) {
      // The old keymap stays; without one, keys do nothing.
      std::fprintf(stderr, "imaview: %s\n", Error.what());
    }
  }
  return *keys_;
}

void Seat::OnKeyboardEnter(void* Data, wl_keyboard*, std::uint32_t Serial, wl_surface* Target,
                           wl_array*) {
  auto* self = static_cast<Seat*>(Data);
  self->serial_ = Serial;
  self->keyFocus_ = self->owner_.WindowOf(Target);
  // A menu takes the keyboard for its parent, which keeps the focus it had.
  if (self->keyFocus_ != nullptr && self->keyFocus_->Kind() != backend::SurfaceRole::Popup) {
    self->keyFocus_->Events().FocusChanged(true);
  }
}

// A window losing the keyboard while a popup is open is not told, as the focus is taken to have
// gone to the menu; OnKeyboardEnter is silent for the popup likewise. A popup that loses the
// keyboard is told in either case.
void Seat::OnKeyboardLeave(void* Data, wl_keyboard*, std::uint32_t, wl_surface*) {
  auto* self = static_cast<Seat*>(Data);
  self->StopRepeat();
  Surface* left = self->keyFocus_;
  self->keyFocus_ = nullptr;
  if (left == nullptr) return;
  const bool toMenu = self->owner_.OpenPopup() != nullptr;
  if (left->Kind() == backend::SurfaceRole::Popup || !toMenu) left->Events().FocusChanged(false);
}

void Seat::OnKey(void* Data, wl_keyboard*, std::uint32_t Serial, std::uint32_t, std::uint32_t Key,
                 std::uint32_t State) {
  auto* self = static_cast<Seat*>(Data);
  // Recorded before the event goes out, so code run by its handler already finds this event's
  // serial.
  self->serial_ = Serial;
  if (State == WL_KEYBOARD_KEY_STATE_PRESSED) {
    self->KeyPressed(Key);
  } else {
    self->KeyReleased(Key);
  }
}

void Seat::OnModifiers(void* Data, wl_keyboard*, std::uint32_t, std::uint32_t Depressed,
                       std::uint32_t Latched, std::uint32_t Locked, std::uint32_t Group) {
  // Going through Keys loads a waiting keymap first; otherwise the modifiers would be applied to
  // the old one.
  static_cast<Seat*>(Data)->Keys().UpdateModifiers(Depressed, Latched, Locked, Group);
}

void Seat::OnRepeatInfo(void* Data, wl_keyboard*, std::int32_t Rate, std::int32_t Delay) {
  auto* self = static_cast<Seat*>(Data);
  // Negative values count as 0. Since a rate of 0 also stops the timer, Repeat can divide by the
  // rate.
  self->repeatRate_ = std::max(0, Rate);
  self->repeatDelayMs_ = std::max(0, Delay);
  // It may come while a key repeats: 0 ends that repeat too.
  if (self->repeatRate_ == 0) self->StopRepeat();
}

Surface* Seat::KeyTarget() const {
  if (keyFocus_ == nullptr) return nullptr;
  // An open menu holds the keyboard too, wherever the compositor keeps it during the grab
  // (sway: on the parent).
  if (Surface* menu = owner_.OpenPopup()) return menu;
  return keyFocus_;
}

void Seat::KeyPressed(std::uint32_t Key) {
  // A new press ends the repeat of the key before it, even if the new key does not repeat itself.
  StopRepeat();
  Surface* target = KeyTarget();
  if (target == nullptr) return;
  const linuxui::KeyTranslation key = Keys().Translate(Key + EvdevToXkb);
  if (key.Repeats && repeatRate_ > 0) {
    repeatKey_ = Key;
    // Started before KeyDown, whose handler may close the window: Forget then finds the timer and
    // stops it. With a delay of 400 ms and a rate of 25, the first repeat comes after 400 ms and
    // the next ones 40 ms apart.
    repeatTimer_ =
        owner_.StartTimer(std::chrono::milliseconds(repeatDelayMs_), [this] { Repeat(); });
  }
  target->Events().KeyDown(key.Key, key.Shift);
}

void Seat::KeyReleased(std::uint32_t Key) {
  // Other releases leave the repeat alone: with A held and then B pressed, letting go of A keeps B
  // repeating.
  if (Key == repeatKey_) StopRepeat();
  Surface* target = KeyTarget();
  if (target == nullptr) return;
  const linuxui::KeyTranslation key = Keys().Translate(Key + EvdevToXkb);
  target->Events().KeyUp(key.Key, key.Shift);
}

void Seat::Repeat() {
  // This timer has fired, so its number is dropped before an early return can leave it for
  // StopRepeat.
  repeatTimer_ = 0;
  Surface* target = KeyTarget();
  if (target == nullptr) return;
  // Past 1000 a second the interval would be 0: one press a tick of the timers at most, and the
  // loop reads the display between ticks, so the release ends it.
  const auto interval =
      std::max(MinRepeatInterval, std::chrono::milliseconds(MillisecondsPerSecond / repeatRate_));
  // Set before KeyDown for the same reason as in KeyPressed: what the handler does can still
  // cancel it.
  repeatTimer_ = owner_.StartTimer(interval, [this] { Repeat(); });
  // Translated anew at each repeat, so a modifier pressed or let go meanwhile takes effect.
  const linuxui::KeyTranslation key = Keys().Translate(repeatKey_ + EvdevToXkb);
  target->Events().KeyDown(key.Key, key.Shift);
}

void Seat::StopRepeat() {
  if (repeatTimer_ != 0) owner_.StopTimer(repeatTimer_);
  repeatTimer_ = 0;
  repeatKey_ = 0;
}

void Seat::OnPointerEnter(void* Data, wl_pointer* Pointer, std::uint32_t Serial, wl_surface* Target,
                          wl_fixed_t X, wl_fixed_t Y) {
  auto* self = static_cast<Seat*>(Data);
  self->pointerFocus_ = self->owner_.Find(Target);  // null over libdecor's frame
  if (self->pointerFocus_ == nullptr) return;
  // The cursor request needs the serial of this very enter, so it is made here and not at a later
  // motion.
  self->cursor_.Set(Pointer, Serial, self->pointerFocus_->CursorScale());
  // Kept in device pixels for OnButton, because button events carry no position.
  self->pointerAt_ = self->pointerFocus_->ToDevice(wl_fixed_to_double(X), wl_fixed_to_double(Y));
  self->Deliver(PointerAction::Move);
}

void Seat::OnPointerLeave(void* Data, wl_pointer*, std::uint32_t, wl_surface*) {
  static_cast<Seat*>(Data)->pointerFocus_ = nullptr;
}

void Seat::OnMotion(void* Data, wl_pointer*, std::uint32_t, wl_fixed_t X, wl_fixed_t Y) {
  auto* self = static_cast<Seat*>(Data);
  if (self->pointerFocus_ == nullptr) return;
  self->pointerAt_ = self->pointerFocus_->ToDevice(wl_fixed_to_double(X), wl_fixed_to_double(Y));
  self->Deliver(PointerAction::Move);
}

void Seat::OnButton(void* Data, wl_pointer*, std::uint32_t Serial, std::uint32_t,
                    std::uint32_t Button, std::uint32_t State) {
  auto* self = static_cast<Seat*>(Data);
  self->serial_ = Serial;
  backend::MouseButton button = backend::MouseButton::Left;
  if (Button == BTN_RIGHT) {
    button = backend::MouseButton::Right;
  } else if (Button == BTN_MIDDLE) {
    button = backend::MouseButton::Middle;
  } else if (Button != BTN_LEFT) {
    // Other buttons, such as the side ones, are dropped, though their serial has been recorded.
    return;
  }
  self->Deliver(
      State == WL_POINTER_BUTTON_STATE_PRESSED ? PointerAction::Press : PointerAction::Release,
      button);
}

void Seat::Deliver(PointerAction Action, backend::MouseButton Button) {
  Surface* target = pointerFocus_;
  backend::Point at = pointerAt_;
  // An open menu holds the pointer: over its parent, the events are its own.
  if (Surface* menu = owner_.OpenPopup(); menu != nullptr && target != menu) {
    // With a menu open, events over surfaces other than the menu and its direct parent are
    // dropped.
    if (target == nullptr || target != menu->Parent()) return;
    // From the parent's coordinates to the menu's: with the origin at (100, 50), the point (120,
    // 90) becomes (20, 40). A point outside the menu is passed on too, (10, 10) as (-90, -40), so
    // the menu can tell a press beside it.
    at = {at.x - menu->Origin().x, at.y - menu->Origin().y};
    target = menu;
  }
  if (target == nullptr) return;
  switch (Action) {
    case PointerAction::Move:
      target->Events().PointerMoved(at);
      break;
    case PointerAction::Press:
      target->Events().PointerPressed(at, Button);
      break;
    case PointerAction::Release:
      target->Events().PointerReleased(at, Button);
      break;
  }
}

}  // namespace vcl::wayland
