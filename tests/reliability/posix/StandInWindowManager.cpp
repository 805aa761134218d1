/*
 * Acts as window manager over one X connection. Once the constructor has claimed the root's
 * redirection, other clients' requests to map or configure top-level windows arrive as events and
 * wait until Serve passes them to Handle. Handle maps a window at once or queues a dialog in
 * held_, from which Serve maps it when due. requested_ only grows; mapped_ keeps the order of
 * mapping, so its last entry is the one to get the keyboard back. The input, cover and pixel
 * methods talk to the server directly, without Serve.
 */
#include "StandInWindowManager.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace reliability {

StandInWindowManager::StandInWindowManager(const std::string& Name,
                                           std::chrono::milliseconds DialogDelay)
    : display_(XOpenDisplay(Name.c_str())), dialogDelay_(DialogDelay) {
  if (!display_) throw std::runtime_error("cannot open display " + Name);
  ::Display* d = display_.get();
  // Only one client may hold it: a BadAccess here means another window manager runs.
  XSelectInput(d, DefaultRootWindow(d), SubstructureRedirectMask | SubstructureNotifyMask);
  // XSelectInput only queues its request; the round trip brings a refusal out here instead of at
  // some later call.
  XSync(d, False);
}

StandInWindowManager::~StandInWindowManager() = default;

void StandInWindowManager::Serve(std::chrono::milliseconds For) {
  ::Display* d = display_.get();
  const auto end = Clock::now() + For;
  for (;;) {
    // Events go before the due dialogs, so a window whose destruction is already queued leaves
    // held_ before it could be mapped.
    while (XPending(d) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      Handle(event);
    }
    const auto now = Clock::now();
    for (auto it = held_.begin(); it != held_.end();) {
      if (it->Due <= now) {
        const ::Window due = it->Id;
        it = held_.erase(it);
        Map(due);
      } else {
        ++it;
      }
    }
    // Tested after the work, so even a zero duration makes one full pass.
    if (now >= end) return;
    auto wake = end;
    // With 50 ms left and a dialog due in 20, the poll lasts 20 ms at most.
    for (const Held& held : held_) wake = std::min(wake, held.Due);
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    // Rounded up, because 0.4 ms cut to 0 would make the loop spin. What remains in held_ is due
    // after now, so the result is positive and never poll's endless negative timeout.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - now);
    ::poll(&fd, 1, static_cast<int>(left.count()));
  }
}

void StandInWindowManager::Handle(const XEvent& Event) {
  ::Display* d = display_.get();
  switch (Event.type) {
    case MapRequest: {
      const ::Window w = Event.xmaprequest.window;
      requested_.push_back(w);
      if (IsDialog(w) && dialogDelay_.count() > 0) {
        held_.push_back({w, Clock::now() + dialogDelay_});
      } else {
        Map(w);
      }
      break;
    }
    case ConfigureRequest: {
      const XConfigureRequestEvent& r = Event.xconfigurerequest;
      XWindowChanges changes{r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
      // The mask names the fields the client asked for; the server ignores the others in changes.
      XConfigureWindow(d, r.window, static_cast<unsigned>(r.value_mask), &changes);
      break;
    }
    case UnmapNotify:
    case DestroyNotify: {
      const ::Window w =
          Event.type == UnmapNotify ? Event.xunmap.window : Event.xdestroywindow.window;
      // Destroying a mapped window brings both events; the second finds nothing left to erase. A
      // dialog destroyed while held back is dropped here, so Serve does not map it later.
      std::erase(mapped_, w);
      std::erase_if(held_, [w](const Held& H) { return H.Id == w; });
      // The keyboard goes back to the window mapped last, as window managers do.
      if (!mapped_.empty()) Focus(mapped_.back());
      break;
    }
    default:
      break;
  }
}

void StandInWindowManager::Map(::Window W) {
  ::Display* d = display_.get();
  // Mapping precedes Focus, as the server refuses the focus to a window that is not viewable.
  XMapWindow(d, W);
  mapped_.push_back(W);
  XSync(d, False);
  Focus(W);
}

bool StandInWindowManager::IsMapped(::Window W) const {
  return std::find(mapped_.begin(), mapped_.end(), W) != mapped_.end();
}

bool StandInWindowManager::IsDialog(::Window W) const {
  ::Window owner = 0;
  // A hint can be present yet name no window; that does not make a dialog.
  return XGetTransientForHint(display_.get(), W, &owner) != 0 && owner != 0;
}

void StandInWindowManager::Focus(::Window W) {
  XSetInputFocus(display_.get(), W, RevertToPointerRoot, CurrentTime);
  XSync(display_.get(), False);
}

void StandInWindowManager::PressKey(unsigned long Keysym) {
  ::Display* d = display_.get();
  // XTest takes keycodes, and no modifier is pressed: the keysym for A types a lower-case a.
  const unsigned code = XKeysymToKeycode(d, Keysym);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XSync(d, False);
}

void StandInWindowManager::AskToClose(::Window W) {
  ::Display* d = display_.get();
  XEvent message{};
  message.xclient.type = ClientMessage;
  message.xclient.window = W;
  message.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  message.xclient.format = 32;
  // Xlib passes format 32 data as longs, even where a long has 64 bits.
  message.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  message.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the message goes to the client that created W, whatever events it
  // selected.
  XSendEvent(d, W, False, NoEventMask, &message);
  XSync(d, False);
}

void StandInWindowManager::CoverAndUncover(::Window W) {
  ::Display* d = display_.get();
  XWindowAttributes under{};
  // The position is relative to W's parent, so the cover fits only a direct child of the root;
  // this manager adds no frames, so top-level windows stay that.
  XGetWindowAttributes(d, W, &under);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(d, DefaultScreen(d));
  const ::Window cover =
      XCreateWindow(d, DefaultRootWindow(d), under.x, under.y, static_cast<unsigned>(under.width),
                    static_cast<unsigned>(under.height), 0, CopyFromParent, InputOutput,
                    CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(d, cover);
  XSync(d, False);
  XDestroyWindow(d, cover);
  XSync(d, False);
}

std::vector<unsigned long> StandInWindowManager::Pixels(::Window W) {
  ::Display* d = display_.get();
  XWindowAttributes attributes{};
  XGetWindowAttributes(d, W, &attributes);
  std::vector<unsigned long> pixels;
  // W must be viewable and wholly on the screen, or the server answers with BadMatch.
  XImage* image = XGetImage(d, W, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  for (int y = 0; y < attributes.height; ++y) {
    // Drops what lies above the 24 colour bits: 0xFF102030 becomes 0x102030.
    for (int x = 0; x < attributes.width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return pixels;
}

}  // namespace reliability
