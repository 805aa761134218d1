/*
 * Shows a modal error box and returns only when it is closed. Show measures the text, builds a
 * BoxWindow on its own stack and runs the event loop until the window is hidden, then hands the
 * keyboard back to the window and widget that had it. OK, the closing keys, the frame's close
 * button and PressOK all end in CloseBox. The shownBox pointer lets code that runs inside that
 * loop find the innermost box.
 */
#include "framework/backend/fltk/ErrorBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <utility>

#include "framework/backend/fltk/SystemColors.h"
#include "framework/backend/fltk/X11WindowProperties.h"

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
    // The pen and the inset scale with the icon: at size 40 the pen is 5 wide and the cross runs
    // from 12 to 27.
    fl_line_style(FL_SOLID | FL_CAP_FLAT, w() / 8);
    const int inset = w() * 3 / 10;
    fl_line(x() + inset, y() + inset, x() + w() - 1 - inset, y() + h() - 1 - inset);
    fl_line(x() + w() - 1 - inset, y() + inset, x() + inset, y() + h() - 1 - inset);
    // The line style is global to FLTK's drawing, so it is put back for whatever draws next.
    fl_line_style(0);
  }
};

// The message, drawn as plain text: no "@" symbols, no "&" underlines.
class MessageText : public Fl_Widget {
 public:
  MessageText(int X, int Y, int W, int H, std::string Text)
      : Fl_Widget(X, Y, W, H), text_(std::move(Text)) {}

  const std::string& Text() const { return text_; }

 protected:
  void draw() override {
    fl_font(FL_HELVETICA, ErrorBox::FontSize);
    fl_color(FL_BLACK);
    fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP,
            nullptr, 0);
  }

 private:
  std::string text_;
};

// The box and its widgets, which the window's group holds while they live.
class BoxWindow : public Fl_Window {
 public:
  BoxWindow(int W, int H, int TextLeft, int TextTop, int TextWidth, int TextHeight, int ButtonTop,
            std::string Text)
      : Fl_Window(W, H),
        icon(ErrorBox::Margin, ErrorBox::Margin, ErrorBox::IconSize),
        text(TextLeft, TextTop, TextWidth, TextHeight, std::move(Text)),
        ok((W - ErrorBox::ButtonWidth) / 2, ButtonTop, ErrorBox::ButtonWidth,
           ErrorBox::ButtonHeight, "OK") {
    // The Fl_Window constructor made this the current group, which is how the three members became
    // its children. Ending it here keeps widgets created later out of the box.
    end();
    color(detail::ToFlColor(clBtnFace));
    ok.color(detail::ToFlColor(clBtnFace));
    ok.labelsize(ErrorBox::FontSize);
  }

  int handle(int Event) override {
    // Taken before the children see the event, so these keys close the box whichever widget has
    // the focus.
    if (Event == FL_KEYBOARD || Event == FL_SHORTCUT) {
      const int key = Fl::event_key();
      if (key == FL_Enter || key == FL_KP_Enter || key == FL_Escape || key == ' ') {
        ok.do_callback();
        return 1;
      }
    }
    return Fl_Window::handle(Event);
  }

  // These are members, not heap objects: they are destroyed before the Fl_Window base and leave
  // the group as they go, so the group does not delete them.
  StopIcon icon;
  MessageText text;
  Fl_Button ok;
};

// The innermost box whose Show is still running, or null. It can point to a box that is already
// hidden, which is why ShownWindow also checks shown().
BoxWindow* shownBox = nullptr;
TErrorBoxWatcher watcher;

void CloseBox(Fl_Widget*, void* Box) {
  // Hiding is enough: it ends the loop in Show, which owns the box.
  static_cast<Fl_Window*>(Box)->hide();
}

// What the box on screen holds, read from its widgets.
TShownErrorBox Describe(const BoxWindow& Box) {
  TShownErrorBox shown;
  shown.Caption = Box.label() != nullptr ? Box.label() : "";
  for (int i = 0; i < Box.children(); ++i) {
    const Fl_Widget* child = Box.child(i);
    if (!child->visible()) continue;
    if (const auto* button = dynamic_cast<const Fl_Button*>(child)) {
      shown.Buttons.emplace_back(button->label() != nullptr ? button->label() : "");
    } else if (dynamic_cast<const StopIcon*>(child) != nullptr) {
      shown.StopIcon = true;
    } else if (const auto* text = dynamic_cast<const MessageText*>(child)) {
      shown.Text = text->Text();
    }
  }
  shown.Modal = Box.modal() != 0;
  return shown;
}

// Gives Window the keyboard; an X window that is not viewable cannot take it.
void Activate(Fl_Window* Window) {
  XWindowAttributes attributes;
  // X answers XSetInputFocus with a BadMatch error when the window is not viewable, hence the
  // check of the map state.
  if (XGetWindowAttributes(fl_display, fl_xid(Window), &attributes) &&
      attributes.map_state == IsViewable) {
    XSetInputFocus(fl_display, fl_xid(Window), RevertToParent, CurrentTime);
  }
}

}  // namespace

void ErrorBox::Show(const std::string& Caption, const std::string& Text) {
  // Measuring text needs an open display, and this may be the first window of the program.
  fl_open_display();
  Fl_Widget* focus = Fl::focus();
  Fl_Window* active = focus != nullptr ? focus->top_window() : Fl::first_window();
  // The loop below runs arbitrary events, which may delete either widget; the trackers tell
  // whether the pointers still hold.
  Fl_Widget_Tracker focusAlive(focus);
  Fl_Widget_Tracker activeAlive(active);

  fl_font(FL_HELVETICA, FontSize);
  int textWidth = 0;
  int textHeight = 0;
  // A width of 0 measures without wrapping. Only text wider than MaxTextWidth is measured again,
  // this time wrapped to that width, which gives the real height. The last 0 turns symbols off, as
  // in MessageText::draw, so both agree.
  fl_measure(Text.c_str(), textWidth, textHeight, 0);
  if (textWidth > MaxTextWidth) {
    textWidth = MaxTextWidth;
    fl_measure(Text.c_str(), textWidth, textHeight, 0);
  }
  const int textLeft = Margin + IconSize + Margin;
  const int width = std::max(textLeft + textWidth + Margin, ButtonWidth + 2 * Margin);
  // The button's top edge, below the taller of icon and text.
  const int top = Margin + std::max(IconSize, textHeight) + Margin;
  const int height = top + ButtonHeight + Margin;

  // Text shorter than the icon is centred beside it: 16 pixels of text next to a 32 pixel icon
  // start 8 lower.
  BoxWindow box(width, height, textLeft, Margin + std::max(0, (IconSize - textHeight) / 2),
                textWidth, textHeight, top, Text);
  box.copy_label(Caption.c_str());
  box.ok.callback(CloseBox, &box);
  box.callback(CloseBox, &box);  // the frame's close button
  box.set_modal();
  box.size_range(width, height, width, height);  // fixed size: no resizing, no maximise
  box.position((Fl::w() - width) / 2, (Fl::h() - height) / 2);

  {
    // Boxes nest when an error arrives while one is shown; the outer one is current again after.
    struct Current {
      BoxWindow* outer;
      explicit Current(BoxWindow* Box) : outer(std::exchange(shownBox, Box)) {}
      // Runs however the block is left, so shownBox does not keep pointing to a dead stack object.
      ~Current() { shownBox = outer; }
    } current(&box);
    box.show();
    detail::SetDialogFrame(box);
    box.ok.take_focus();
    // Activate needs a viewable window, so the box must be on screen first.
    box.wait_for_expose();
    Activate(&box);  // the box takes the keyboard even where no window manager gives it
    Fl::flush();
    // Called after the box is drawn and before the loop; a watcher that presses OK here hides the
    // box, and the loop then ends without waiting.
    if (watcher) watcher(Describe(box));
    while (box.shown()) Fl::wait();
  }

  // The tracker is asked before the pointer is used. A window hidden in the meantime stays hidden,
  // since show() would open it again.
  if (!activeAlive.deleted() && active != nullptr && active->shown()) {
    active->show();  // raises it; it is mapped already
    Activate(active);
  }
  // take_focus fails for a widget that does not accept focus by itself; the focus is then set
  // directly, as it was before.
  if (!focusAlive.deleted() && focus != nullptr && focus->visible_r() && !focus->take_focus()) {
    Fl::focus(focus);
  }
}

Fl_Window* ErrorBox::ShownWindow() {
  return shownBox != nullptr && shownBox->shown() ? shownBox : nullptr;
}

bool ErrorBox::PressOK() {
  if (ShownWindow() == nullptr) return false;
  // Runs the same callback as a click. Show returns only once control is back in its loop.
  shownBox->ok.do_callback();
  return true;
}

// Returns the previous watcher so that the caller can restore it; an empty one turns watching off.
TErrorBoxWatcher ErrorBox::SetWatcher(TErrorBoxWatcher Watcher) {
  return std::exchange(watcher, std::move(Watcher));
}

}  // namespace vcl
