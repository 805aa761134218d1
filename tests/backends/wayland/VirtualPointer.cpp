/*
 * Drives a compositor's pointer as a Wayland client with its own connection. The constructor
 * collects a seat, an output and the pointer manager through the registry callback, then creates
 * the pointer from them. Moves and buttons are each sent as one complete frame followed by a round
 * trip, so the compositor has processed the input before the caller goes on. The output's mode,
 * learned during construction, is the range that absolute positions are measured against.
 */
#include "VirtualPointer.h"

#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace fwtest::wl {
namespace {

std::uint32_t NowMs() {
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

}  // namespace

VirtualPointer::VirtualPointer() : display_(wl_display_connect(nullptr)) {
  if (display_ == nullptr) throw std::runtime_error("cannot connect to $WAYLAND_DISPLAY");
  registry_ = wl_display_get_registry(display_);
  // libwayland keeps the listener's address, not a copy, so the listener has to be static.
  static constexpr wl_registry_listener listener{&VirtualPointer::OnGlobal,
                                                 [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry_add_listener(registry_, &listener, this);
  // OnGlobal runs in here and binds the objects. The output's events answer that bind, so they can
  // arrive after this round trip ends.
  wl_display_roundtrip(display_);
  wl_display_roundtrip(display_);  // the output's mode
  if (seat_ == nullptr || manager_ == nullptr || width_ <= 0 || height_ <= 0) {
    // No destructor runs for an object whose constructor throws, so whatever was bound is released
    // here.
    Close();
    throw std::runtime_error(
        "the compositor has no seat, no output or no zwlr_virtual_pointer_manager_v1");
  }
  // The request that ties the pointer to an output exists from version 2 on; with version 1 the
  // compositor chooses the mapping itself.
  pointer_ = zwlr_virtual_pointer_manager_v1_get_version(manager_) >= 2
                 ? zwlr_virtual_pointer_manager_v1_create_virtual_pointer_with_output(
                       manager_, seat_, output_)
                 : zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager_, seat_);
  Sync();
}

VirtualPointer::~VirtualPointer() {
  Close();
}

// Copes with a partly built object through the null checks, and resets each pointer so that a
// second call does nothing. The proxies go first because destroying them still uses the
// connection.
void VirtualPointer::Close() {
  if (pointer_ != nullptr) zwlr_virtual_pointer_v1_destroy(pointer_);
  if (manager_ != nullptr) zwlr_virtual_pointer_manager_v1_destroy(manager_);
  if (output_ != nullptr) wl_output_destroy(output_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  if (display_ != nullptr) wl_display_disconnect(display_);
  pointer_ = nullptr;
  manager_ = nullptr;
  seat_ = nullptr;
  output_ = nullptr;
  registry_ = nullptr;
  display_ = nullptr;
}

void VirtualPointer::OnGlobal(void* Data, wl_registry* Registry, std::uint32_t Name,
                              const char* Interface, std::uint32_t Version) {
  auto* self = static_cast<VirtualPointer*>(Data);
  if (std::strcmp(Interface, wl_output_interface.name) == 0 && self->output_ == nullptr) {
    // Bound at version 1, the output sends only geometry and mode, so the listener's later entries
    // may stay null.
    self->output_ =
        static_cast<wl_output*>(wl_registry_bind(Registry, Name, &wl_output_interface, 1));
    static constexpr wl_output_listener listener{
        [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
           const char*, const char*, std::int32_t) {},
        [](void* Data, wl_output*, std::uint32_t Flags, std::int32_t Width, std::int32_t Height,
           std::int32_t) {
          // An output may also announce modes it is not using; their sizes must not replace the
          // current one.
          if ((Flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
          static_cast<VirtualPointer*>(Data)->width_ = Width;
          static_cast<VirtualPointer*>(Data)->height_ = Height;
        },
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    wl_output_add_listener(self->output_, &listener, self);
  }
  if (std::strcmp(Interface, wl_seat_interface.name) == 0 && self->seat_ == nullptr) {
    self->seat_ = static_cast<wl_seat*>(wl_registry_bind(Registry, Name, &wl_seat_interface, 1));
  } else if (std::strcmp(Interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    // Binding a higher version than the one advertised is a protocol error, hence the minimum.
    self->manager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(Registry, Name, &zwlr_virtual_pointer_manager_v1_interface,
                         std::min<std::uint32_t>(Version, 2)));
  }
}

void VirtualPointer::MoveTo(int X, int Y) {
  // The middle of the pixel, so that no rounding lands on its neighbour.
  constexpr std::uint32_t Sub = 2;
  // Position and extent are both doubled to express the half pixel in integers: X = 10 on a width
  // of 1920 is sent as 21 of 3840, which is 10.5 pixels.
  zwlr_virtual_pointer_v1_motion_absolute(
      pointer_, NowMs(), static_cast<std::uint32_t>(X) * Sub + 1,
      static_cast<std::uint32_t>(Y) * Sub + 1, static_cast<std::uint32_t>(width_) * Sub,
      static_cast<std::uint32_t>(height_) * Sub);
  // The frame event ends the group; a compositor may hold the motion back until it comes.
  zwlr_virtual_pointer_v1_frame(pointer_);
  Sync();
}

void VirtualPointer::Button(std::uint32_t Code, bool Pressed) {
  zwlr_virtual_pointer_v1_button(
      pointer_, NowMs(), Code,
      Pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
  zwlr_virtual_pointer_v1_frame(pointer_);
  Sync();
}

void VirtualPointer::Sync() {
  if (wl_display_roundtrip(display_) < 0) {
    throw std::runtime_error("the compositor dropped the virtual pointer's connection");
  }
}

}  // namespace fwtest::wl
