#include "backends/fltk/ErrorBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "backends/fltk/SystemColors.h"
#include "backends/fltk/X11WindowProperties.h"

namespace vcl {

namespace {

// Our own stop sign: a red disc with a white cross.
class StopIcon : public Fl_Widget {
 public:
  StopIcon(int X, int Y, int Size) : Fl_Widget(X, Y, Size, Size) {}

 protected:
  void draw() override {
    fl_color(fl_rgb_color(200, 30, 30));
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(fl_rgb_color(120, 10, 10));
    fl_arc(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_FLAT, w() / 8);
    const int inset = w() * 3 / 10;
    fl_line(x() + inset, y() + inset, x() + w() - 1 - inset, y() + h() - 1 - inset);
    fl_line(x() + w() - 1 - inset, y() + inset, x() + inset, y() + h() - 1 - inset);
    fl_line_style(0);
  }
};

// The message, drawn as plain text: no "@" symbols, no "&" underlines. It is the widget's label,
// where a reader of the window finds it, but drawn here rather than as a label.
class MessageText : public Fl_Widget {
 public:
  MessageText(int X, int Y, int W, int H, const std::string& Text) : Fl_Widget(X, Y, W, H) {
    copy_label(Text.c_str());
  }

 protected:
  void draw() override {
    fl_font(FL_HELVETICA, ErrorBox::FontSize);
    fl_color(FL_BLACK);
    fl_draw(label(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP,
            nullptr, 0);
  }
};

void CloseBox(Fl_Widget*, void* Box) {
  static_cast<Fl_Window*>(Box)->hide();
}

// The box's size and where its parts go, in pixels: the text takes the room it needs in the
// message font, wrapped at the widest line allowed.
struct BoxLayout {
  int width, height;
  int textLeft, textTop, textWidth, textHeight;
  int buttonTop;

  static BoxLayout For(const std::string& Text) {
    fl_font(FL_HELVETICA, ErrorBox::FontSize);
    BoxLayout layout{};
    fl_measure(Text.c_str(), layout.textWidth, layout.textHeight, 0);
    if (layout.textWidth > ErrorBox::MaxTextWidth) {
      layout.textWidth = ErrorBox::MaxTextWidth;
      fl_measure(Text.c_str(), layout.textWidth, layout.textHeight, 0);
    }
    constexpr int margin = ErrorBox::Margin;
    layout.textLeft = margin + ErrorBox::IconSize + margin;
    layout.textTop = margin + std::max(0, (ErrorBox::IconSize - layout.textHeight) / 2);
    layout.width =
        std::max(layout.textLeft + layout.textWidth + margin, ErrorBox::ButtonWidth + 2 * margin);
    layout.buttonTop = margin + std::max(ErrorBox::IconSize, layout.textHeight) + margin;
    layout.height = layout.buttonTop + ErrorBox::ButtonHeight + margin;
    return layout;
  }
};

// The box and its widgets, which the window's group holds while they live: a fixed-size modal
// window in the middle of the screen, which OK and the frame's close button hide.
class BoxWindow : public Fl_Window {
 public:
  BoxWindow(const BoxLayout& L, const std::string& Caption, const std::string& Text)
      : Fl_Window(L.width, L.height),
        icon(ErrorBox::Margin, ErrorBox::Margin, ErrorBox::IconSize),
        text(L.textLeft, L.textTop, L.textWidth, L.textHeight, Text),
        ok((L.width - ErrorBox::ButtonWidth) / 2, L.buttonTop, ErrorBox::ButtonWidth,
           ErrorBox::ButtonHeight, "OK") {
    end();
    color(fltk::ToFlColor(clBtnFace));
    ok.color(fltk::ToFlColor(clBtnFace));
    ok.labelsize(ErrorBox::FontSize);
    copy_label(Caption.c_str());
    ok.callback(CloseBox, this);
    callback(CloseBox, this);  // the frame's close button
    set_modal();
    size_range(L.width, L.height, L.width, L.height);  // fixed size: no resizing, no maximise
    position((Fl::w() - L.width) / 2, (Fl::h() - L.height) / 2);
  }

  int handle(int Event) override {
    if (Event == FL_KEYBOARD || Event == FL_SHORTCUT) {
      const int key = Fl::event_key();
      if (key == FL_Enter || key == FL_KP_Enter || key == FL_Escape || key == ' ') {
        ok.do_callback();
        return 1;
      }
    }
    return Fl_Window::handle(Event);
  }

  StopIcon icon;
  MessageText text;
  Fl_Button ok;
};

// Gives Window the keyboard; an X window that is not viewable cannot take it.
void Activate(Fl_Window* Window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(fl_display, fl_xid(Window), &attributes) &&
      attributes.map_state == IsViewable) {
    XSetInputFocus(fl_display, fl_xid(Window), RevertToParent, CurrentTime);
  }
}

// The window that was active and its focused widget, given the focus back once the box is gone
// if they still exist.
class FocusBefore {
 public:
  FocusBefore()
      : focus_(Fl::focus()),
        active_(focus_ != nullptr ? focus_->top_window() : Fl::first_window()),
        focusAlive_(focus_),
        activeAlive_(active_) {}

  void Restore() {
    if (!activeAlive_.deleted() && active_ != nullptr && active_->shown()) {
      active_->show();  // raises it; it is mapped already
      Activate(active_);
    }
    if (!focusAlive_.deleted() && focus_ != nullptr && focus_->visible_r() &&
        !focus_->take_focus()) {
      Fl::focus(focus_);
    }
  }

 private:
  Fl_Widget* focus_;
  Fl_Window* active_;
  Fl_Widget_Tracker focusAlive_;
  Fl_Widget_Tracker activeAlive_;
};

// Puts the box on screen, drawn, with OK focused and the keyboard on the box.
void Present(BoxWindow& Box) {
  Box.show();
  fltk::SetDialogFrame(Box);
  Box.ok.take_focus();
  Box.wait_for_expose();
  Activate(&Box);  // the box takes the keyboard even where no window manager gives it
  Fl::flush();
}

// Shows the box and returns once the user has closed it.
void RunModal(BoxWindow& Box) {
  Present(Box);
  while (Box.shown()) Fl::wait();
}

}  // namespace

void ErrorBox::Show(const std::string& Caption, const std::string& Text) {
  fl_open_display();
  FocusBefore before;
  BoxWindow box(BoxLayout::For(Text), Caption, Text);
  RunModal(box);
  before.Restore();
}

}  // namespace vcl
