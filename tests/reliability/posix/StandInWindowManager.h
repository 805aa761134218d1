#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace reliability {

// A window manager as small as a test needs: it takes SubstructureRedirect on the root of the
// display Name, grants every configure request as asked, maps a window when asked and gives it
// the keyboard, but maps a dialog (a window transient for another) only DialogDelay later, as a
// slow or busy window manager would. Works only inside Serve. Also the test's hands: keys
// through XTest, a client message, a window over another, pixels.
class StandInWindowManager {
 public:
  using Clock = std::chrono::steady_clock;

  StandInWindowManager(const std::string& Name, std::chrono::milliseconds DialogDelay);
  ~StandInWindowManager();
  StandInWindowManager(const StandInWindowManager&) = delete;
  StandInWindowManager& operator=(const StandInWindowManager&) = delete;

  ::Display* Display() const { return display_.get(); }
  void SetDialogDelay(std::chrono::milliseconds Delay) { dialogDelay_ = Delay; }

  // Handles requests for this long.
  void Serve(std::chrono::milliseconds For);
  // Handles requests until Done holds (true) or the bound passes (false).
  template <typename Condition>
  bool ServeUntil(Condition Done, std::chrono::milliseconds Bound) {
    const auto end = Clock::now() + Bound;
    while (!Done()) {
      if (Clock::now() >= end) return false;
      Serve(std::chrono::milliseconds(10));
    }
    return true;
  }

  // Windows that asked to be mapped, in order, dialogs held back included; and those mapped
  // and not unmapped since.
  const std::vector<::Window>& Requested() const { return requested_; }
  bool IsMapped(::Window W) const;
  bool IsDialog(::Window W) const;

  // The keyboard's focus for W, as a window manager gives it.
  void Focus(::Window W);
  // A key's press and release on the focused window (XTest).
  void PressKey(unsigned long Keysym);
  // WM_DELETE_WINDOW, as the frame's close button sends it.
  void AskToClose(::Window W);
  // Lays a black window over W and takes it away again: W is exposed.
  void CoverAndUncover(::Window W);
  // W's pixels, 0xRRGGBB, rows top-down.
  std::vector<unsigned long> Pixels(::Window W);

 private:
  struct Closer {
    void operator()(::Display* D) const { XCloseDisplay(D); }
  };
  struct Held {
    ::Window Id;
    Clock::time_point Due;
  };

  void Handle(const XEvent& Event);
  void Map(::Window W);

  std::unique_ptr<::Display, Closer> display_;
  std::chrono::milliseconds dialogDelay_;
  std::vector<::Window> requested_;
  std::vector<::Window> mapped_;
  std::vector<Held> held_;
};

}  // namespace reliability
