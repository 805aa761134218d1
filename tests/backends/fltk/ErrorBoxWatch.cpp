// The FLTK error box, found from a check that runs each time the toolkit is about to wait: the
// box is the modal window on screen, its text the label of its one plain widget, its icon the
// stop sign the screen shows.
#include "ErrorBoxWatch.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace fwtest {
namespace {

TErrorBoxWatcher watcher;
bool watching = false;  // the check is on the toolkit's list
// The X windows of the boxes the watcher has seen, while they are up.
std::vector<Window> seen;

// The error box on screen now: the innermost modal window.
Fl_Window* ShownBox() {
  Fl_Window* box = Fl::modal();
  return box != nullptr && box->shown() ? box : nullptr;
}

// Whether the box is drawn as the user sees it: a window is all damage from its show() until
// the first flush after the server has exposed it.
bool Drawn(const Fl_Window& Box) {
  return Box.damage() == 0;
}

std::uint32_t PixelAt(const Fl_Window& Box, int X, int Y) {
  XImage* image = XGetImage(fl_display, fl_xid(&Box), X, Y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

bool IsRed(std::uint32_t Pixel) {
  return (Pixel >> 16) > 150 && ((Pixel >> 8) & 0xFF) < 80 && (Pixel & 0xFF) < 80;
}

// A stop sign: a red disc with a white cross through its centre.
bool ShowsStopSign(const Fl_Window& Box, const Fl_Widget& Icon) {
  const int centreX = Icon.x() + Icon.w() / 2;
  const int centreY = Icon.y() + Icon.h() / 2;
  return PixelAt(Box, centreX, centreY) == 0xFFFFFFu && IsRed(PixelAt(Box, centreX, Icon.y() + 3));
}

TShownErrorBox Describe(const Fl_Window& Box) {
  TShownErrorBox shown;
  shown.Caption = Box.label() != nullptr ? Box.label() : "";
  for (int i = 0; i < Box.children(); ++i) {
    const Fl_Widget* child = Box.child(i);
    if (!child->visible()) continue;
    if (dynamic_cast<const Fl_Button*>(child) != nullptr) {
      shown.Buttons.emplace_back(child->label() != nullptr ? child->label() : "");
    } else if (child->label() != nullptr) {
      shown.Text = child->label();
    } else {
      shown.StopIcon = ShowsStopSign(Box, *child);
    }
  }
  shown.Modal = Box.modal() != 0;
  return shown;
}

void Watch(void*) {
  std::erase_if(seen, [](Window Id) { return fl_find(Id) == nullptr; });
  Fl_Window* box = ShownBox();
  if (box == nullptr || !Drawn(*box)) return;
  const Window id = fl_xid(box);
  if (std::find(seen.begin(), seen.end(), id) != seen.end()) return;
  seen.push_back(id);
  // A copy: the watcher may replace itself.
  const TErrorBoxWatcher current = watcher;
  if (!current) return;
  try {
    current(Describe(*box));
  } catch (...) {
    // The toolkit's list of checks stays whole only if this one leaves it.
    Fl::remove_check(&Watch);
    watching = false;
    throw;
  }
}

}  // namespace

TErrorBoxWatcher SetErrorBoxWatcher(TErrorBoxWatcher Watcher) {
  if (Watcher && !watching) Fl::add_check(&Watch);
  if (!Watcher && watching) Fl::remove_check(&Watch);
  watching = static_cast<bool>(Watcher);
  return std::exchange(watcher, std::move(Watcher));
}

bool CloseShownErrorBox() {
  Fl_Window* box = ShownBox();
  if (box == nullptr) return false;
  for (int i = 0; i < box->children(); ++i) {
    if (auto* ok = dynamic_cast<Fl_Button*>(box->child(i))) {
      ok->do_callback();
      return true;
    }
  }
  return false;
}

}  // namespace fwtest
