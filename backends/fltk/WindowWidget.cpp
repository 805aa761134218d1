#include "backends/fltk/WindowWidget.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "backends/fltk/Graphics.h"
#include "backends/fltk/KeyMapping.h"

namespace vcl::fltk {
namespace {

// An FLTK window is made on the current group unless none is current.
backend::SurfaceSpec Detached(const backend::SurfaceSpec& Spec) {
  Fl_Group::current(nullptr);
  return Spec;
}

}  // namespace

WindowWidget::WindowWidget(const backend::SurfaceSpec& Spec, backend::SurfaceEvents& Events)
    : Fl_Window(Detached(Spec).Client.x - Spec.Frame.Left, Spec.Client.y - Spec.Frame.Top,
                std::max(1, Spec.Client.w), std::max(1, Spec.Client.h)),
      spec_(Spec),
      events_(Events) {
  end();
  // The default callback hides the window on Escape; only the frame's close closes it.
  callback(&CloseRequested, this);
  switch (spec_.Role) {
    case backend::SurfaceRole::Form:
      KeepSizeable();
      break;
    case backend::SurfaceRole::Dialog:
      set_non_modal();  // transient for the program's first window, and kept above it
      size_range(w(), h(), w(), h());
      break;
    case backend::SurfaceRole::Popup:
      set_override();
      break;
  }
  if (!spec_.Caption.empty()) copy_label(spec_.Caption.c_str());
}

WindowWidget::~WindowWidget() {
  if (Fl::grab() == this) Fl::grab(nullptr);
}

void WindowWidget::KeepSizeable() {
  // A small minimum and no maximum: the window manager offers resizing and maximising.
  size_range(std::max(1, spec_.MinWidth), std::max(1, spec_.MinHeight));
}

void WindowWidget::CloseRequested(Fl_Widget*, void* Data) {
  static_cast<WindowWidget*>(Data)->events_.CloseRequested();
}

void WindowWidget::PlaceClient(const backend::Rect& Client) {
  placing_ = true;
  // The window manager puts the frame's corner where the client asks to be.
  resize(Client.x - spec_.Frame.Left, Client.y - spec_.Frame.Top, std::max(1, Client.w),
         std::max(1, Client.h));
  placing_ = false;
  if (spec_.Role == backend::SurfaceRole::Form) KeepSizeable();
}

backend::Point WindowWidget::ClientOrigin() const {
  return {x() + spec_.Frame.Left, y() + spec_.Frame.Top};
}

backend::MouseButton WindowWidget::Button() const {
  switch (Fl::event_button()) {
    case FL_RIGHT_MOUSE:
      return backend::MouseButton::Right;
    case FL_MIDDLE_MOUSE:
      return backend::MouseButton::Middle;
    default:
      return backend::MouseButton::Left;
  }
}

bool WindowWidget::PassKey(int Event) {
  const TKey key = KeyOf(Fl::event_key());
  const TShiftState shift = ShiftOf(Fl::event_state());
  return Event == FL_KEYUP ? events_.KeyUp(key, shift) : events_.KeyDown(key, shift);
}

int WindowWidget::handle(int Event) {
  const backend::Point at{Fl::event_x(), Fl::event_y()};
  switch (Event) {
    case FL_PUSH:
      events_.PointerPressed(at, Button());
      return 1;
    case FL_DRAG:
    case FL_MOVE:
      events_.PointerMoved(at);
      return 1;
    case FL_RELEASE:
      events_.PointerReleased(at, Button());
      return 1;
    case FL_ENTER:
    case FL_LEAVE:
      return 1;
    case FL_MOUSEWHEEL:
      return 0;
    case FL_FOCUS:
      events_.FocusChanged(true);
      return 1;
    case FL_UNFOCUS:
      events_.FocusChanged(false);
      return 1;
    case FL_KEYUP:
      return PassKey(Event) ? 1 : 0;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
      // X sends a held key's auto-repeat as more key downs (FLTK drops the key ups between).
      // Escape is used either way: FLTK would close the window with it.
      return PassKey(Event) || Fl::event_key() == FL_Escape ? 1 : 0;
    default:
      return Fl_Window::handle(Event);
  }
}

void WindowWidget::resize(int X, int Y, int W, int H) {
  const bool sized = W != w() || H != h();
  const bool moved = X != x() || Y != y();
  Fl_Window::resize(X, Y, W, H);
  if (placing_) return;
  if (sized) events_.Resized(W, H);
  if (moved) events_.Moved(ClientOrigin());
}

void WindowWidget::Damage(const backend::Rect& Area) {
  const backend::Rect area = Intersection(Area, {0, 0, w(), h()});
  if (area.Empty()) return;
  // A box that meets one waiting already joins it.
  for (backend::Rect& waiting : damaged_) {
    if (!Intersection(waiting, area).Empty()) {
      waiting = Union(waiting, area);
      damage(FL_DAMAGE_ALL, area.x, area.y, area.w, area.h);
      return;
    }
  }
  damaged_.push_back(area);
  damage(FL_DAMAGE_ALL, area.x, area.y, area.w, area.h);
}

void WindowWidget::draw() {
  std::vector<backend::Rect> areas;
  areas.swap(damaged_);
  // What the server exposed, or all of it: the part FLTK clips to.
  if (areas.empty() || (damage() & FL_DAMAGE_EXPOSE) != 0) {
    int x0 = 0;
    int y0 = 0;
    int w0 = 0;
    int h0 = 0;
    fl_clip_box(0, 0, w(), h(), x0, y0, w0, h0);
    areas.assign(1, {x0, y0, w0, h0});
  }
  Graphics graphics;
  for (const backend::Rect& area : areas) {
    if (area.Empty()) continue;
    fl_push_clip(area.x, area.y, area.w, area.h);
    events_.Paint(graphics, area);
    fl_pop_clip();
  }
}

}  // namespace vcl::fltk
