#include "backends/fltk/SurfaceWindow.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "backends/fltk/WindowWidget.h"
#include "backends/fltk/X11WindowProperties.h"

namespace vcl::fltk {
namespace {

constexpr double MillimetresPerInch = 25.4;
constexpr int DesignPixelsPerInch = 96;

// A held key then comes as repeated presses and one release. Otherwise X sends each repeat as
// a release and a press, which FLTK can only join when both are queued already: under load a
// held Space would click the button again and again.
void UseDetectableAutoRepeat() {
  static Display* done = nullptr;
  if (fl_display == nullptr || fl_display == done) return;
  Bool supported = False;
  XkbSetDetectableAutoRepeat(fl_display, True, &supported);
  done = fl_display;
}

// Gives Window the keyboard; an X window that is not viewable cannot take it.
void GiveKeyboard(Fl_Window& Window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(fl_display, fl_xid(&Window), &attributes) &&
      attributes.map_state == IsViewable) {
    XSetInputFocus(fl_display, fl_xid(&Window), RevertToParent, CurrentTime);
  }
}

}  // namespace

SurfaceWindow::SurfaceWindow(const backend::SurfaceSpec& Spec, backend::SurfaceEvents& Events)
    : spec_(Spec), widget_(std::make_unique<WindowWidget>(Spec, Events)) {
  if (spec_.Role == backend::SurfaceRole::Popup && spec_.Parent != nullptr) {
    // A menu opens at its point in the parent's client area.
    const auto& parent = static_cast<const SurfaceWindow*>(spec_.Parent)->Widget();
    widget_->position(parent.x() + spec_.Client.x, parent.y() + spec_.Client.y);
  }
}

SurfaceWindow::~SurfaceWindow() = default;

void SurfaceWindow::Show(ShowState State) {
  UseDetectableAutoRepeat();
  if (spec_.Role == backend::SurfaceRole::Popup) {
    widget_->show();
    Fl::grab(widget_.get());  // every event comes here until the menu goes
    return;
  }
  if (State == ShowState::MinimizedNoActivate && !widget_->shown()) {
    widget_->iconize();  // mapped iconic: the window is not activated
  } else {
    widget_->show();
  }
  if (!title_.empty()) SetApplicationProperties(*widget_, title_);
  if (spec_.Role == backend::SurfaceRole::Dialog) {
    SetDialogFrame(*widget_);
    widget_->wait_for_expose();
    Fl::flush();
  }
  if (State == ShowState::Maximized) RequestMaximized(*widget_);
  // The window takes FLTK's keyboard as it appears, as a window manager gives it X's; minimised
  // without activation, it does not.
  if (State != ShowState::MinimizedNoActivate) widget_->take_focus();
}

void SurfaceWindow::Hide() {
  if (Fl::grab() == widget_.get()) Fl::grab(nullptr);
  widget_->hide();
}

bool SurfaceWindow::Shown() const {
  return widget_->shown() != 0;  // minimised included
}

void SurfaceWindow::SetCaption(const std::string& Caption) {
  widget_->copy_label(Caption.c_str());
}

void SurfaceWindow::SetApplicationIdentity(const std::string& Title, const std::string& Id) {
  title_ = Title;
  id_ = Id;
  // The window's class and icon name carry the title; FLTK keeps the icon name's pointer.
  widget_->xclass(title_.c_str());
  widget_->iconlabel(title_.c_str());
}

void SurfaceWindow::Place(const backend::Rect& Client) {
  widget_->PlaceClient(Client);
}

void SurfaceWindow::Invalidate(const backend::Rect& Area) {
  widget_->Damage(Area);
}

void SurfaceWindow::Activate() {
  if (!widget_->shown()) return;
  if (spec_.Role != backend::SurfaceRole::Popup) widget_->show();  // raises it; it is mapped
  GiveKeyboard(*widget_);
  widget_->take_focus();
}

// Xft.dpi when set, else from the screen's size: X11 knows one resolution, read at start.
int SurfaceWindow::PixelsPerInch() const {
  if (fl_display == nullptr) return DesignPixelsPerInch;
  if (const char* xft = XGetDefault(fl_display, "Xft", "dpi"); xft != nullptr) {
    const double dpi = std::atof(xft);
    if (dpi > 0) return static_cast<int>(std::lround(dpi));
  }
  const int heightMm = DisplayHeightMM(fl_display, fl_screen);
  if (heightMm <= 0) return DesignPixelsPerInch;
  return static_cast<int>(
      std::lround(DisplayHeight(fl_display, fl_screen) * MillimetresPerInch / heightMm));
}

}  // namespace vcl::fltk
