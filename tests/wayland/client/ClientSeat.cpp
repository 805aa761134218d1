/*
 * Turns a seat's keyboard and pointer events into lines of text for a callback. The capabilities
 * event creates or releases the two device objects, whose listeners get the ClientSeat back as
 * user data. Keymap events build the xkb state, modifier events update it, and key events only
 * read it to name the key. The handlers, and so tell_, run while the client dispatches its Wayland
 * events.
 */
#include "ClientSeat.h"

#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace wltest {

namespace {
// Wayland gives evdev codes; xkb's are 8 higher.
constexpr std::uint32_t kEvdevToXkb = 8;

// Drops the fraction, toward zero: 12.75 arrives as 3264 (in 1/256 steps) and prints as 12.
std::string Fixed(wl_fixed_t Value) {
  return std::to_string(wl_fixed_to_int(Value));
}

const char* Pressed(std::uint32_t State) {
  return State != 0 ? "pressed" : "released";
}
}  // namespace

ClientSeat::ClientSeat(wl_seat* Seat, std::function<void(const std::string&)> Tell)
    : seat_(Seat), context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)), tell_(std::move(Tell)) {
  // Static because libwayland keeps a pointer to the table, not a copy. The object itself is the
  // user data, so it must stay at one address.
  static const wl_seat_listener kListener = {&ClientSeat::OnCapabilities, &ClientSeat::OnName};
  wl_seat_add_listener(Seat, &kListener, this);
}

// Members go in reverse order of declaration, so the pointer and keyboard are released before the
// seat they came from.
ClientSeat::~ClientSeat() = default;

void ClientSeat::OnCapabilities(void* Data, wl_seat* Seat, std::uint32_t Capabilities) {
  auto* self = static_cast<ClientSeat*>(Data);
  // A lost capability makes the old object inert; a new one is asked for when it comes back
  // (sway loses its keyboard each time wtype's virtual one goes).
  if ((Capabilities & WL_SEAT_CAPABILITY_KEYBOARD) == 0) self->keyboard_.reset();
  if ((Capabilities & WL_SEAT_CAPABILITY_POINTER) == 0) self->pointer_.reset();
  // The event carries the full set of capabilities, so it may come again with the keyboard still
  // there; the null test then keeps the existing object.
  if ((Capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0 && !self->keyboard_) {
    static const wl_keyboard_listener kKeyboard = {
        &ClientSeat::OnKeymap,
        [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
        [](void*, wl_keyboard*, std::uint32_t, wl_surface*) {},
        &ClientSeat::OnKey,
        &ClientSeat::OnModifiers,
        [](void*, wl_keyboard*, std::int32_t, std::int32_t) {}};
    self->keyboard_.reset(wl_seat_get_keyboard(Seat));
    wl_keyboard_add_listener(self->keyboard_.get(), &kKeyboard, self);
  }
  if ((Capabilities & WL_SEAT_CAPABILITY_POINTER) != 0 && !self->pointer_) {
    // Ignored events still need an empty function: libwayland aborts when an event arrives for a
    // null listener entry.
    static const wl_pointer_listener kPointer = {
        &ClientSeat::OnPointerEnter,
        [](void*, wl_pointer*, std::uint32_t, wl_surface*) {},
        &ClientSeat::OnMotion,
        &ClientSeat::OnButton,
        [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
        [](void*, wl_pointer*) {},
        [](void*, wl_pointer*, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
        [](void*, wl_pointer*, std::uint32_t, std::int32_t) {}};
    self->pointer_.reset(wl_seat_get_pointer(Seat));
    wl_pointer_add_listener(self->pointer_.get(), &kPointer, self);
  }
}

void ClientSeat::OnKeymap(void* Data, wl_keyboard*, std::uint32_t Format, int Fd,
                          std::uint32_t Size) {
  auto* self = static_cast<ClientSeat*>(Data);
  if (Format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    void* text = ::mmap(nullptr, Size, PROT_READ, MAP_PRIVATE, Fd, 0);
    if (text != MAP_FAILED) {
      self->keymap_.reset(
          xkb_keymap_new_from_string(self->context_.get(), static_cast<const char*>(text),
                                     XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
      ::munmap(text, Size);
      // The state takes its own reference to the keymap and starts with no modifiers held, until
      // OnModifiers sets them.
      if (self->keymap_) self->state_.reset(xkb_state_new(self->keymap_.get()));
    }
  }
  ::close(Fd);
  self->tell_(self->keymap_ ? "keymap" : "keymap unreadable");
}

void ClientSeat::OnKey(void* Data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t Key,
                       std::uint32_t State) {
  auto* self = static_cast<ClientSeat*>(Data);
  std::array<char, 64> name{"unknown"};
  if (self->state_) {
    // Evdev code 30 is looked up as xkb key 38; on a US keymap that is "a", or "A" while
    // OnModifiers has set Shift.
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(self->state_.get(), Key + kEvdevToXkb);
    xkb_keysym_get_name(sym, name.data(), name.size());
  }
  self->tell_("key " + std::to_string(Key) + " " + name.data() + " " + Pressed(State));
}

void ClientSeat::OnModifiers(void* Data, wl_keyboard*, std::uint32_t, std::uint32_t Depressed,
                             std::uint32_t Latched, std::uint32_t Locked, std::uint32_t Group) {
  auto* self = static_cast<ClientSeat*>(Data);
  // The compositor has already worked out the masks, so they replace the state's modifiers whole;
  // Group goes in as the locked layout.
  if (self->state_)
    xkb_state_update_mask(self->state_.get(), Depressed, Latched, Locked, 0, 0, Group);
}

void ClientSeat::OnPointerEnter(void* Data, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t X,
                                wl_fixed_t Y) {
  static_cast<ClientSeat*>(Data)->tell_("enter " + Fixed(X) + " " + Fixed(Y));
}

void ClientSeat::OnMotion(void* Data, wl_pointer*, std::uint32_t, wl_fixed_t X, wl_fixed_t Y) {
  static_cast<ClientSeat*>(Data)->tell_("motion " + Fixed(X) + " " + Fixed(Y));
}

void ClientSeat::OnButton(void* Data, wl_pointer*, std::uint32_t, std::uint32_t,
                          std::uint32_t Button, std::uint32_t State) {
  static_cast<ClientSeat*>(Data)->tell_("button " + std::to_string(Button) + " " + Pressed(State));
}

}  // namespace wltest
