/*
 * Announces a wl_seat and sends keyboard and pointer events on a test's demand. Clients' keyboard
 * and pointer resources are gathered in two lists as they are created and leave them when
 * destroyed. The focus is stored as a surface's record Id, and each event first goes through
 * Focused, which looks that Id up in CoreGlobals and picks the resources of the surface's client.
 * An enter call therefore has to come before keys, motion or buttons reach anyone. Like
 * CoreGlobals, the lists have no lock and belong to the thread that dispatches the display.
 */
#include "Seat.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace wltest {

namespace {
// Version 5 is the first with wl_pointer.frame, which SendFrame sends after each pointer event.
constexpr int kSeatVersion = 5;

void DestroyResource(wl_client*, wl_resource* Resource) {
  wl_resource_destroy(Resource);
}

// Holds for the seat, keyboard and pointer resources, which all carry the Seat as user data.
Seat* Self(wl_resource* Resource) {
  return static_cast<Seat*>(wl_resource_get_user_data(Resource));
}

// Milliseconds cut to 32 bits, as input events carry them: 12 s and 345678901 ns give 12345. The
// value wraps after about 49.7 days, so only differences mean anything.
std::uint32_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The keymap's text, as a compositor on a US keyboard would hand it out.
std::string UsKeymap() {
  std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
      xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
  const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
  // A failed context gives a null keymap as well, so the single check below covers both failures.
  std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
      context ? xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS)
              : nullptr,
      &xkb_keymap_unref);
  if (!keymap)
    throw std::runtime_error("xkbcommon cannot make a US keymap (is xkb-data installed?)");
  // xkbcommon returns a malloc'ed string that the caller has to free; the return below copies it
  // first.
  std::unique_ptr<char, decltype(&std::free)> text(
      xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1), &std::free);
  return text.get();
}

// Ends a pointer event where the client's pointer knows frames: libdecor binds an older seat.
void SendFrame(wl_resource* Pointer) {
  // The event does not exist for a client that bound a version below 5, so sending it would break
  // the protocol.
  if (wl_resource_get_version(Pointer) >= WL_POINTER_FRAME_SINCE_VERSION) {
    wl_pointer_send_frame(Pointer);
  }
}

// Sends Keymap through a sealed-size memory file, as wl_keyboard.keymap asks.
void SendKeymap(wl_resource* Keyboard, const std::string& Keymap) {
  const int fd = ::memfd_create("wltest-keymap", MFD_CLOEXEC);
  if (fd < 0) {
    wl_resource_post_no_memory(Keyboard);
    return;
  }
  const std::size_t size = Keymap.size() + 1;  // with its terminating zero
  // A short write counts as a failure too, since the client would map a keymap cut off before its
  // terminating zero.
  if (::write(fd, Keymap.c_str(), size) == static_cast<ssize_t>(size)) {
    // libwayland duplicates the descriptor when it queues the event, so this one can be closed
    // right after.
    wl_keyboard_send_keymap(Keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                            static_cast<std::uint32_t>(size));
  } else {
    wl_resource_post_no_memory(Keyboard);
  }
  ::close(fd);
}
}  // namespace

// The keymap is made before the global, by the members' order, so a throw from UsKeymap leaves no
// wl_seat announced with a dead Seat behind it.
Seat::Seat(wl_display* Display, CoreGlobals& Core)
    : display_(Display),
      core_(Core),
      keymap_(UsKeymap()),
      global_(wl_global_create(Display, &wl_seat_interface, kSeatVersion, this, &Seat::Bind)) {
  if (global_ == nullptr) throw std::runtime_error("cannot create wl_seat");
}

Seat::~Seat() {
  wl_global_destroy(global_);
}

void Seat::Bind(wl_client* Client, void* Data, std::uint32_t Version, std::uint32_t Id) {
  static const struct wl_seat_interface kImpl = {
      [](wl_client*, wl_resource* Resource, std::uint32_t Id) {
        Self(Resource)->GetPointer(Resource, Id);
      },
      [](wl_client*, wl_resource* Resource, std::uint32_t Id) {
        Self(Resource)->GetKeyboard(Resource, Id);
      },
      // No touch capability is announced, so no client asks for one.
      [](wl_client*, wl_resource*, std::uint32_t) {}, DestroyResource};
  wl_resource* resource =
      wl_resource_create(Client, &wl_seat_interface, static_cast<int>(Version), Id);
  if (resource == nullptr) {
    wl_client_post_no_memory(Client);
    return;
  }
  wl_resource_set_implementation(resource, &kImpl, Data, nullptr);
  // Sent at once, because clients wait for the capabilities before they ask for a keyboard or
  // pointer.
  wl_seat_send_capabilities(resource, WL_SEAT_CAPABILITY_POINTER | WL_SEAT_CAPABILITY_KEYBOARD);
  if (Version >= WL_SEAT_NAME_SINCE_VERSION) wl_seat_send_name(resource, "seat0");
}

// Makes the keyboard and sends what a client needs before its first key: the keymap and, from
// version 4 on, the repeat settings. No enter is sent here, even when the client's surface already
// has the focus.
void Seat::GetKeyboard(wl_resource* SeatResource, std::uint32_t Id) {
  static const struct wl_keyboard_interface kImpl = {DestroyResource};
  wl_client* client = wl_resource_get_client(SeatResource);
  wl_resource* keyboard =
      wl_resource_create(client, &wl_keyboard_interface, wl_resource_get_version(SeatResource), Id);
  if (keyboard == nullptr) {
    wl_client_post_no_memory(client);
    return;
  }
  // Also runs when the client disconnects, so keyboards_ holds only live resources.
  wl_resource_set_implementation(keyboard, &kImpl, this, [](wl_resource* Resource) {
    std::erase(Self(Resource)->keyboards_, Resource);
  });
  keyboards_.push_back(keyboard);
  SendKeymap(keyboard, keymap_);
  if (wl_resource_get_version(keyboard) >= WL_KEYBOARD_REPEAT_INFO_SINCE_VERSION) {
    wl_keyboard_send_repeat_info(keyboard, repeat_rate_, repeat_delay_);
  }
}

void Seat::GetPointer(wl_resource* SeatResource, std::uint32_t Id) {
  static const struct wl_pointer_interface kImpl = {
      [](wl_client*, wl_resource* Resource, std::uint32_t, wl_resource* CursorSurface, std::int32_t,
         std::int32_t) {
        // A null surface is the client's way to hide the cursor and takes no role. The serial and
        // the hotspot are ignored. Setting the same cursor surface again passes, as its role is
        // unchanged.
        if (CursorSurface != nullptr) {
          Surface::From(CursorSurface)
              ->TakeRole(SurfaceRole::Cursor, Resource, WL_POINTER_ERROR_ROLE);
        }
      },
      DestroyResource};
  wl_client* client = wl_resource_get_client(SeatResource);
  wl_resource* pointer =
      wl_resource_create(client, &wl_pointer_interface, wl_resource_get_version(SeatResource), Id);
  if (pointer == nullptr) {
    wl_client_post_no_memory(client);
    return;
  }
  wl_resource_set_implementation(pointer, &kImpl, this, [](wl_resource* Resource) {
    std::erase(Self(Resource)->pointers_, Resource);
  });
  pointers_.push_back(pointer);
}

// Keyboards and pointers belong to a client and not to a surface, so the match is by client, and
// one client may have several. Record Ids are not reused, so the focus on a destroyed surface
// finds nothing and cannot land on a newer one.
std::vector<wl_resource*> Seat::Focused(const std::vector<wl_resource*>& Resources,
                                        std::uint32_t Focus) const {
  std::vector<wl_resource*> focused;
  const Surface* surface = core_.Find(Focus);
  if (surface == nullptr) return focused;
  for (wl_resource* resource : Resources) {
    if (wl_resource_get_client(resource) == surface->Client()) focused.push_back(resource);
  }
  return focused;
}

bool Seat::KeyboardEnter(std::uint32_t Id) {
  // The surface that had the keyboard hears that it left first, as on any compositor.
  if (const Surface* left = core_.Find(keyboard_focus_); left != nullptr && keyboard_focus_ != Id) {
    for (wl_resource* keyboard : Focused(keyboards_, keyboard_focus_)) {
      wl_keyboard_send_leave(keyboard, Serial(), left->Resource());
    }
  }
  // Set even if the client has no keyboard yet. The call then returns false, but a later Key looks
  // for keyboards again.
  keyboard_focus_ = Id;
  const std::vector<wl_resource*> keyboards = Focused(keyboards_, Id);
  // An empty array: no key counts as held when the keyboard enters.
  wl_array keys;
  wl_array_init(&keys);
  for (wl_resource* keyboard : keyboards) {
    // Find cannot return null here, since Focused gives an empty list for a surface that is gone.
    wl_keyboard_send_enter(keyboard, Serial(), core_.Find(Id)->Resource(), &keys);
    wl_keyboard_send_modifiers(keyboard, Serial(), 0, 0, 0, 0);
  }
  wl_array_release(&keys);
  return !keyboards.empty();
}

// Takes the evdev code as wl_keyboard.key carries it, such as 30 for KEY_A; clients add 8 to get
// the xkb keycode. Only the key event is sent, so the modifiers stay at the zeros sent by
// KeyboardEnter.
bool Seat::Key(std::uint32_t EvdevKey, bool Pressed) {
  const std::vector<wl_resource*> keyboards = Focused(keyboards_, keyboard_focus_);
  const std::uint32_t state =
      Pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED;
  for (wl_resource* keyboard : keyboards) {
    wl_keyboard_send_key(keyboard, Serial(), NowMs(), EvdevKey, state);
  }
  return !keyboards.empty();
}

// Goes to the keyboards of all clients, focused or not. Returns false if none has version 4 or
// newer, but the values are kept for GetKeyboard either way.
bool Seat::SetRepeatInfo(std::int32_t Rate, std::int32_t DelayMs) {
  repeat_rate_ = Rate;
  repeat_delay_ = DelayMs;
  bool sent = false;
  for (wl_resource* keyboard : keyboards_) {
    if (wl_resource_get_version(keyboard) < WL_KEYBOARD_REPEAT_INFO_SINCE_VERSION) continue;
    wl_keyboard_send_repeat_info(keyboard, Rate, DelayMs);
    sent = true;
  }
  return sent;
}

// X and Y are relative to the surface's corner and go out as 24.8 fixed point: 10.5 becomes 10.5 *
// 256 = 2688.
bool Seat::PointerEnter(std::uint32_t Id, double X, double Y) {
  pointer_focus_ = Id;
  const std::vector<wl_resource*> pointers = Focused(pointers_, Id);
  for (wl_resource* pointer : pointers) {
    wl_pointer_send_enter(pointer, Serial(), core_.Find(Id)->Resource(), wl_fixed_from_double(X),
                          wl_fixed_from_double(Y));
    SendFrame(pointer);
  }
  return !pointers.empty();
}

// Gives no surface, because the client takes the position as relative to the one last entered.
bool Seat::PointerMotion(double X, double Y) {
  const std::vector<wl_resource*> pointers = Focused(pointers_, pointer_focus_);
  for (wl_resource* pointer : pointers) {
    wl_pointer_send_motion(pointer, NowMs(), wl_fixed_from_double(X), wl_fixed_from_double(Y));
    SendFrame(pointer);
  }
  return !pointers.empty();
}

// EvdevButton is a Linux input code, such as 272 for BTN_LEFT. The position is the one of the last
// enter or motion.
bool Seat::PointerButton(std::uint32_t EvdevButton, bool Pressed) {
  const std::vector<wl_resource*> pointers = Focused(pointers_, pointer_focus_);
  const std::uint32_t state =
      Pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED;
  for (wl_resource* pointer : pointers) {
    wl_pointer_send_button(pointer, Serial(), NowMs(), EvdevButton, state);
    SendFrame(pointer);
  }
  return !pointers.empty();
}

}  // namespace wltest
