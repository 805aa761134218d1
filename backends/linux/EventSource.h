#pragma once

namespace vcl::linuxui {

// A display connection's socket as the event loop sees it. Wayland's read protocol and Xlib's
// queue both fit: the loop asks before it blocks and hands the socket's state back after.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual int Fd() const = 0;
  // Before the loop blocks: flush what is queued for the server (Wayland: also
  // wl_display_prepare_read). False when events are already queued and waiting to be handled;
  // the loop then does not block.
  virtual bool PrepareToWait() = 0;
  // Called exactly once after every PrepareToWait, before any timer of that round runs.
  // Readable: the socket has data or hung up (Wayland: read the events, else cancel the read);
  // always false after PrepareToWait said false. Then handle what is queued.
  virtual void Dispatch(bool Readable) = 0;
};

}  // namespace vcl::linuxui
