/*
 * Frames windows with libdecor: one shared context, and for each toplevel a libdecor frame around
 * the window's own surface. A configure reaches OnConfigure, which asks the window for its size
 * through RoleEvents and commits the answer together with the configuration; a size the window
 * takes by itself goes through Resized into the same Commit. Toplevels list themselves in their
 * context while they live, so that Framed can lead from a part of a frame back to its window. The
 * context must therefore outlive its toplevels.
 */
#include "backends/wayland/LibdecorToplevel.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "backends/linux/FontConfiguration.h"
#include "backends/wayland/Connection.h"

// Last: libdecor's names, from here on calls into the library opened at run time.
#include "LibdecorLibraryCalls.h"

namespace vcl::wayland {
namespace {

// Static because libdecor keeps the pointer for the life of the context. The error callback does
// not return: Lost ends the program. The empty entries fill the interface's reserved slots.
libdecor_interface ContextInterface{[](libdecor*, libdecor_error, const char* Message) {
                                      std::fprintf(stderr, "imaview: the window frame failed: %s\n",
                                                   Message);
                                      Connection::Lost();
                                    },
                                    {},
                                    {},
                                    {},
                                    {},
                                    {},
                                    {},
                                    {},
                                    {},
                                    {},
                                    {}};

libdecor* NewContext(wl_display* Display) {
  // Its plugin draws the title through fontconfig too: ours is made the current configuration
  // first, so the plugin neither reads its own nor has it replaced under it.
  linuxui::LoadFontConfiguration();
  return libdecor_new(Display, &ContextInterface);
}

}  // namespace

Libdecor::Libdecor(wl_display* Display) : context_(NewContext(Display)) {
  if (context_ == nullptr) throw std::runtime_error("Cannot start libdecor for the window frame.");
}

Libdecor::~Libdecor() {
  libdecor_unref(context_);
}

// The user data is compared as an address and not read through, so whatever a plugin keeps there
// does no harm. With two windows framed and no match the answer is null.
wl_surface* Libdecor::Framed(wl_surface* Part) const {
  // libdecor's plugins keep the frame as the user data of the surfaces they draw it on.
  const void* frame = wl_surface_get_user_data(Part);
  for (const LibdecorToplevel* toplevel : toplevels_) {
    if (toplevel->Frame() == frame) return toplevel->Content();
  }
  // A plugin that keeps something else: with one window framed, the part is its frame's.
  return toplevels_.size() == 1 ? toplevels_.front()->Content() : nullptr;
}

LibdecorToplevel::LibdecorToplevel(Libdecor& Context, wl_surface* Surface, RoleEvents& Events)
    : context_(Context), events_(Events), surface_(Surface) {
  // One table serves all toplevels, since libdecor keeps its address; each callback finds its own
  // object through Data, the this pointer given to libdecor_decorate.
  static libdecor_frame_interface frameInterface{
      &LibdecorToplevel::OnConfigure,
      [](libdecor_frame*, void* Data) {
        static_cast<LibdecorToplevel*>(Data)->events_.CloseRequested();
      },
      [](libdecor_frame*, void* Data) {
        wl_surface_commit(static_cast<LibdecorToplevel*>(Data)->surface_);
      },
      [](libdecor_frame*, const char*, void* Data) {
        static_cast<LibdecorToplevel*>(Data)->events_.Dismissed();
      },
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {},
      {}};
  frame_ = libdecor_decorate(Context.Get(), Surface, &frameInterface, this);
  if (frame_ == nullptr) throw std::runtime_error("libdecor cannot frame the window.");
  // Listed last: a throw above skips the destructor, which would otherwise leave a dangling
  // pointer in the list.
  context_.toplevels_.push_back(this);
}

LibdecorToplevel::~LibdecorToplevel() {
  // Off the list before the frame goes, so Framed cannot match a frame already released.
  std::erase(context_.toplevels_, this);
  libdecor_frame_unref(frame_);
}

xdg_surface* LibdecorToplevel::XdgSurface() const {
  return libdecor_frame_get_xdg_surface(frame_);
}

void LibdecorToplevel::SetTitle(const std::string& Title) {
  libdecor_frame_set_title(frame_, Title.c_str());
}

void LibdecorToplevel::Map() {
  libdecor_frame_map(frame_);
}

void LibdecorToplevel::SetAppId(const std::string& Id) {
  libdecor_frame_set_app_id(frame_, Id.c_str());
}

void LibdecorToplevel::SetSizeLimits(RoleEvents::Size Min, RoleEvents::Size Max) {
  libdecor_frame_set_min_content_size(frame_, Min.Width, Min.Height);
  libdecor_frame_set_max_content_size(frame_, Max.Width, Max.Height);
  // Equal limits mean a fixed size: 400x300 for both takes the resize action away, while a Max of
  // 0x0, no limit, keeps it.
  if (Max.Width != 0 && Max.Width == Min.Width && Max.Height == Min.Height) {
    libdecor_frame_unset_capabilities(frame_, LIBDECOR_ACTION_RESIZE);
  }
}

void LibdecorToplevel::SetParent(Role& Parent) {
  // A parent whose role is not libdecor's has no frame to name, so the call then does nothing.
  if (auto* parent = dynamic_cast<LibdecorToplevel*>(&Parent)) {
    libdecor_frame_set_parent(frame_, parent->frame_);
  }
}

void LibdecorToplevel::SetMaximized() {
  libdecor_frame_set_maximized(frame_);
}

void LibdecorToplevel::SetMinimized() {
  libdecor_frame_set_minimized(frame_);
}

void LibdecorToplevel::Resized(RoleEvents::Size Size) {
  Commit(Size, nullptr);
}

void LibdecorToplevel::OnConfigure(libdecor_frame* Frame, libdecor_configuration* Configuration,
                                   void* Data) {
  auto* self = static_cast<LibdecorToplevel*>(Data);
  RoleEvents::Size suggested;
  if (!libdecor_configuration_get_content_size(Configuration, Frame, &suggested.Width,
                                               &suggested.Height)) {
    // No size in the configuration becomes 0x0, which tells the window to choose.
    suggested = {};
  }
  // The window's answer counts, not the suggestion: for 0x0 it may return 640x480, and the frame
  // is then drawn around that.
  self->Commit(self->events_.Configured(suggested), Configuration);
}

void LibdecorToplevel::Commit(RoleEvents::Size Size, libdecor_configuration* Configuration) {
  // The state is needed for the commit alone. A configuration passed along is acknowledged by it;
  // null, from Resized, means there is none to answer.
  libdecor_state* state = libdecor_state_new(Size.Width, Size.Height);
  libdecor_frame_commit(frame_, state, Configuration);
  libdecor_state_free(state);
}

}  // namespace vcl::wayland
