#pragma once

#include <X11/Xlib.h>

#include <array>
#include <memory>
#include <string>

#include "backends/linux/AnswerDeadline.h"
#include "backends/linux/EventSource.h"
#include "backends/linux/X11Keyboard.h"
#include "framework/backend/SurfaceList.h"

namespace vcl::x11 {

class SurfaceWindow;

// The atoms the windows use, all asked for in one request when the display opens.
enum class AtomName {
  WmProtocols,
  WmDeleteWindow,
  MotifWmHints,
  NetWmName,
  NetWmIconName,
  NetWmIcon,
  NetWmPid,
  NetWmState,
  NetWmStateMaximizedVert,
  NetWmStateMaximizedHorz,
  NetWorkarea,
  Utf8String,
  Count
};

// The connection to the X server, as the event loop's source: it hands each event to the
// window it is for, paints what the windows have waiting before the loop blocks, and keeps
// which window has the keyboard. Opening it without a display ends the program with a line on
// standard error and exit code 1; a display lost later ends it with 0; X errors are warnings.
// No input method is opened: the program takes keys, not text.
class Connection : public linuxui::EventSource {
 public:
  Connection();
  ~Connection() override;

  ::Display* Get() const { return display_.get(); }
  int Screen() const { return DefaultScreen(display_.get()); }
  ::Window Root() const { return RootWindow(display_.get(), Screen()); }
  ::Atom AtomOf(AtomName Name) const { return atoms_[static_cast<std::size_t>(Name)]; }
  GC Gc() const { return gc_; }
  // The screen takes 0x00RRGGBB pixels of 32 bits as they are (24-bit true colour).
  bool PixelsAsTheyAre() const { return pixelsAsTheyAre_; }
  // The server's resolution: Xft.dpi when set, else from the screen's size; read once.
  int PixelsPerInch();

  void Register(SurfaceWindow& Window);
  void Forget(SurfaceWindow& Window);
  // The window with the keyboard, as the core sees it (null: none); the one losing it hears
  // first.
  void Activate(SurfaceWindow* Window);
  SurfaceWindow* Active() const { return active_; }
  // A key event's key; the server's keymap is read at the first key.
  linuxui::KeyTranslation Translate(const XKeyEvent& Key);

  // Paints what every window has waiting and sends it all to the server.
  void Flush();
  // Bounds the waits on the server in its scopes (round trips, a full socket).
  linuxui::AnswerDeadline& Deadline() { return deadline_; }

  // Hands one event to the window it is for, as read from the server (a test's driver sends its
  // keys this way).
  void Handle(XEvent& Event);

  int Fd() const override { return ConnectionNumber(display_.get()); }
  bool PrepareToWait() override;
  void Dispatch(bool Readable) override;

 private:
  struct Closer {
    void operator()(::Display* D) const;
  };

  // Without the server's detectable auto-repeat, a held key's repeat is a release followed at
  // once by a press of the same key at the same time: the release is dropped.
  bool IsRepeatRelease(const XKeyEvent& Release);

  // First: it bounds the opening too, and the closing's wait.
  linuxui::AnswerDeadline deadline_;
  std::string openFailure_;
  std::unique_ptr<::Display, Closer> display_;
  std::array<::Atom, static_cast<std::size_t>(AtomName::Count)> atoms_{};
  GC gc_ = nullptr;
  bool pixelsAsTheyAre_ = false;
  int pixelsPerInch_ = 0;
  backend::SurfaceList<SurfaceWindow> windows_;
  SurfaceWindow* active_ = nullptr;
  std::unique_ptr<linuxui::X11Keyboard> keyboard_;
};

}  // namespace vcl::x11
