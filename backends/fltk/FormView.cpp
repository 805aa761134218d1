#include "backends/fltk/FormView.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/XKBlib.h>

#include <algorithm>

#include "framework/TApplication.h"
#include "framework/TForm.h"
#include "framework/Windows.h"
#include "framework/backend/CoreEvents.h"
#include "backends/fltk/NoCurrentGroup.h"
#include "backends/fltk/SystemColors.h"
#include "backends/fltk/X11WindowProperties.h"

namespace vcl::fltk {
namespace {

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

}  // namespace

FormView::FormView(TForm& Form) : ScrollingView(Form), form_(Form) {
  const NoCurrentGroup detached;
  window_ = std::make_unique<FormWindow>(*this, Form);
  SetGroup(*window_);
}

FormView::~FormView() {
  window_.reset();
}

backend::Rect FormView::InnerBox() const {
  return {0, 0, window_->w(), window_->h()};
}

void FormView::Place() {
  const int w = std::max(1, form_.Width() - 2 * FrameWidth);
  const int h = std::max(1, form_.Height() - 2 * FrameWidth - CaptionHeight);
  // The window manager puts the frame's top-left corner where the client asks to be.
  placing_ = true;
  window_->resize(form_.Left(), form_.Top(), w, h);
  placing_ = false;
  PlaceContents();
}

void FormView::Invalidate() {
  window_->redraw();
}

void FormView::WindowChanged(int X, int Y, int W, int H) {
  // Place() hands Left/Top to the window as they are, so they are read back the same way.
  backend::CoreEvents::Moved(form_, X, Y, W + 2 * FrameWidth, H + 2 * FrameWidth + CaptionHeight);
}

void FormView::Show(ShowState State) {
  fl_open_display();
  UseDetectableAutoRepeat();
  Place();
  const std::string title = Application != nullptr ? Application->Title() : form_.Caption();
  window_->xclass(title.c_str());
  iconName_ = title;
  window_->iconlabel(iconName_.c_str());
  if (State == ShowState::MinimizedNoActivate && !window_->shown()) {
    window_->iconize();  // mapped iconic: the window is not activated
  } else {
    window_->show();
  }
  SetApplicationProperties(*window_, title);
  if (State == ShowState::Maximized) RequestMaximized(*window_);
}

void FormView::Hide() {
  window_->hide();
}

bool FormView::Shown() const {
  return window_->shown() != 0;  // a minimised form is still showing
}

void FormView::SetCaption(const std::string& Caption) {
  window_->copy_label(Caption.c_str());
}

}  // namespace vcl::fltk
