#pragma once

#include <FL/Fl_Window.H>

#include <vector>

#include "framework/backend/SurfaceEvents.h"
#include "framework/backend/SurfaceWindow.h"

namespace vcl::fltk {

// The FLTK window behind a surface: it hands every event to the core and asks it to draw the
// damaged area, single-buffered, with the primitives of Graphics.
class WindowWidget : public Fl_Window {
 public:
  WindowWidget(const backend::SurfaceSpec& Spec, backend::SurfaceEvents& Events);
  ~WindowWidget() override;

  int handle(int Event) override;
  void resize(int X, int Y, int W, int H) override;

  // Moves and sizes the window for the core; the change is not reported back.
  void PlaceClient(const backend::Rect& Client);
  // Area is to be painted again: the boxes the core asks for are painted one by one, so that
  // two small ones far apart do not repaint all between them.
  void Damage(const backend::Rect& Area);
  // The client area's corner on the screen, through the frame the core lays out with.
  backend::Point ClientOrigin() const;

 protected:
  void draw() override;

 private:
  static void CloseRequested(Fl_Widget* Widget, void* Data);
  // Keeps the frame sizeable down to the form's smallest size (FLTK fixes the size hints of a
  // window without a resizable widget to any size the program gives it).
  void KeepSizeable();
  bool PassKey(int Event);
  backend::MouseButton Button() const;

  backend::SurfaceSpec spec_;
  backend::SurfaceEvents& events_;
  std::vector<backend::Rect> damaged_;
  bool placing_ = false;
  bool held_ = false;  // a mouse button is down in a popup
};

}  // namespace vcl::fltk
