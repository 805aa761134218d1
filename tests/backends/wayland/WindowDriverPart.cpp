// The Linux window driver's Wayland part (WindowDriverParts.h), in headless sway
// (tests/wayland/run-in-sway.sh): keys through the surface's event entry, the pointer through a
// virtual pointer of the driver's own, a held key through wtype, the screen's pixels through
// grim. sway tiles the one form over the whole output with no border, so client coordinates are
// the output's.
#include <linux/input-event-codes.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "ObservedBackend.h"
#include "Screenshot.h"
#include "ShellCommand.h"
#include "VirtualPointer.h"
#include "WindowDriver.h"
#include "WindowDriverParts.h"
#include "backends/wayland/Backend.h"
#include "backends/wayland/Connection.h"
#include "backends/wayland/Surface.h"
#include "framework/TForm.h"
#include "framework/drawn/FormView.h"

extern char** environ;

namespace fwtest::wl {
namespace {

using namespace std::chrono_literals;
using testsupport::RunCommand;

constexpr auto FlushBound = 2s;  // a frame is due within 16 ms; a broken one must not hang
constexpr auto Slice = 5ms;
constexpr const char* CursorAway = "swaymsg seat seat0 cursor set 100000 100000";
bool buttonHeld = false;  // the cursor stays where a drag holds it

vcl::wayland::Backend* Wayland() {
  vcl::backend::Backend* current = &vcl::backend::Current();
  if (const ObservedBackend* observed = ObservedBackend::Installed()) current = &observed->Inner();
  return dynamic_cast<vcl::wayland::Backend*>(current);
}

vcl::wayland::Surface& SurfaceOf(const vcl::TForm& Form) {
  const vcl::backend::SurfaceWindow& surface =
      dynamic_cast<const vcl::drawn::FormView&>(Form.FormView()).Surface();
  const ObservedSurface* observed = ObservedBackend::Of(surface);
  const vcl::backend::SurfaceWindow& inner = observed != nullptr ? observed->Inner() : surface;
  return const_cast<vcl::wayland::Surface&>(dynamic_cast<const vcl::wayland::Surface&>(inner));
}

// One pass of the loop that waits at most Time.
void WaitOnce(std::chrono::milliseconds Time) {
  vcl::backend::Backend& backend = vcl::backend::Current();
  const auto timer = backend.StartTimer(Time, [] {});
  backend.WaitForEvents();
  backend.StopTimer(timer);
}

void Run(const std::string& Command) {
  const auto result = RunCommand(Command);
  if (result.ExitCode != 0) throw std::runtime_error(Command + " failed: " + result.Output);
}

}  // namespace

void Flush(const vcl::TForm& Form);

namespace {

// The driver's own pointer in sway's seat. The form covers the output, so a client point is the
// output's.
VirtualPointer& Pointer() {
  static VirtualPointer pointer;
  return pointer;
}

// sway tiles a new form over the output a moment after it maps it, and moves it there once the
// form has committed a frame of the new size: input waits for both.
void PointerTo(const vcl::TForm& Form, int X, int Y) {
  Flush(Form);
  const auto bound = std::chrono::steady_clock::now() + FlushBound;
  while ((Form.ClientWidth() != Pointer().Width() || Form.ClientHeight() != Pointer().Height()) &&
         std::chrono::steady_clock::now() < bound) {
    WaitOnce(Slice);
  }
  Flush(Form);
  Pointer().MoveTo(X, Y);
}

void PointerButton(int Button, bool Pressed) {
  Pointer().Button(Button == WindowDriver::RightButton ? BTN_RIGHT : BTN_LEFT, Pressed);
}

const char* KeyName(vcl::TKey Key) {
  switch (Key) {
    case vcl::TKey::Tab:
      return "Tab";
    case vcl::TKey::Enter:
      return "Return";
    case vcl::TKey::Space:
      return "space";
    case vcl::TKey::Escape:
      return "Escape";
    case vcl::TKey::Left:
      return "Left";
    case vcl::TKey::Right:
      return "Right";
    case vcl::TKey::Up:
      return "Up";
    case vcl::TKey::Down:
      return "Down";
    case vcl::TKey::Other:
      break;
  }
  throw std::invalid_argument("the driver sends only the keys the framework acts on");
}

}  // namespace

bool Installed() {
  return Wayland() != nullptr;
}

void Flush(const vcl::TForm& Form) {
  vcl::wayland::Backend& backend = *Wayland();
  backend.ProcessEvents();
  // Every repaint drawn, committed, and taken by the compositor.
  const auto bound = std::chrono::steady_clock::now() + FlushBound;
  while (SurfaceOf(Form).Waiting() && std::chrono::steady_clock::now() < bound) WaitOnce(Slice);
  backend.ProcessEvents();
  wl_display_roundtrip(backend.Display().Display());
  backend.ProcessEvents();
}

void Wait(const vcl::TForm&, std::chrono::milliseconds Time) {
  const auto end = std::chrono::steady_clock::now() + Time;
  for (auto now = std::chrono::steady_clock::now(); now < end;
       now = std::chrono::steady_clock::now()) {
    WaitOnce(std::chrono::ceil<std::chrono::milliseconds>(end - now));
  }
}

void SendKey(const vcl::TForm& Form, vcl::TKey Key, vcl::TShiftState Shift) {
  vcl::backend::SurfaceEvents& events = SurfaceOf(Form).Events();
  events.KeyDown(Key, Shift);
  events.KeyUp(Key, Shift);
}

void KeyDown(const vcl::TForm& Form, vcl::TKey Key) {
  SurfaceOf(Form).Events().KeyDown(Key, {});
}

void KeyUp(const vcl::TForm& Form, vcl::TKey Key) {
  SurfaceOf(Form).Events().KeyUp(Key, {});
}

void Press(const vcl::TForm& Form, int X, int Y, int Button) {
  PointerTo(Form, X, Y);
  PointerButton(Button, true);
  buttonHeld = true;
}

void MoveTo(const vcl::TForm& Form, int X, int Y) {
  PointerTo(Form, X, Y);
}

void Release(const vcl::TForm& Form, int X, int Y, int Button) {
  PointerTo(Form, X, Y);
  PointerButton(Button, false);
  buttonHeld = false;
}

int HoldKey(const vcl::TForm& Form, vcl::TKey Key, std::chrono::milliseconds Time) {
  // A short delay and a fast rate, so that the hold spans many repeats; sway announces them to
  // the client, which repeats the key itself.
  Run("swaymsg 'input type:keyboard repeat_delay 100' && "
      "swaymsg 'input type:keyboard repeat_rate 50'");
  int presses = 0;
  ObservedBackend* observed = ObservedBackend::Installed();
  if (observed != nullptr) {
    observed->onKeyDown = [&presses, Key](vcl::TKey Pressed) { presses += Pressed == Key; };
  }
  const std::string name = KeyName(Key);
  const std::string held = std::to_string(Time.count());
  const char* argv[] = {"wtype",      "-P", name.c_str(), "-s",
                        held.c_str(), "-p", name.c_str(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "wtype", nullptr, nullptr, const_cast<char* const*>(argv), environ) !=
      0) {
    throw std::runtime_error("cannot run wtype");
  }
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) WaitOnce(Slice);
  Flush(Form);
  if (observed != nullptr) observed->onKeyDown = nullptr;
  return presses;
}

std::vector<COLORREF> Screen(const vcl::TForm& Form, int X, int Y, int W, int H) {
  Flush(Form);
  // wlroots draws the cursor into what grim reads: out of the way, unless a drag holds it.
  if (!buttonHeld) Run(CursorAway);
  const auto grab = RunCommand("grim -t ppm - 2>/dev/null");
  if (grab.ExitCode != 0) throw std::runtime_error("grim cannot read the screen");
  const wltest::Screenshot screen(grab.Output);
  std::vector<COLORREF> colours;
  colours.reserve(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
  for (int y = Y; y < Y + H; ++y) {
    for (int x = X; x < X + W; ++x) {
      const std::uint32_t rgb = screen.Pixel(x, y);
      colours.push_back((rgb >> 16 & 0xFFu) | (rgb & 0xFF00u) | (rgb & 0xFFu) << 16);
    }
  }
  return colours;
}

}  // namespace fwtest::wl
