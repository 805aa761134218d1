/*
 * Turns FLTK's button events into framework notifications and paints the button itself. A mouse
 * release over the button runs Released, which finds the widget through its data pointer and
 * reports the click through Press. Focus changes go to FLTK first and are then reported, and keys
 * are turned down.
 */
#include "backends/fltk/ButtonWidget.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "framework/TButton.h"
#include "framework/TForm.h"
#include "framework/backend/CoreEvents.h"
#include "backends/fltk/FontMapping.h"
#include "backends/fltk/SystemColors.h"

namespace vcl::fltk {
namespace {

constexpr int FocusInset = 4;  // pixels from the edge to the dotted focus rectangle

}  // namespace

ButtonWidget::ButtonWidget(TButton& Button) : Fl_Button(0, 0, 1, 1), button_(Button) {
  clear_flag(SHORTCUT_LABEL);  // no accelerator from an '&' in the caption
  shortcut(0);
  callback(Released, this);
  when(FL_WHEN_RELEASE);
}

void ButtonWidget::Released(Fl_Widget*, void* Data) {
  static_cast<ButtonWidget*>(Data)->Press();
}

void ButtonWidget::Press() {
  backend::CoreEvents::Clicked(button_);
}

int ButtonWidget::handle(int Event) {
  switch (Event) {
    case FL_KEYBOARD:
    case FL_KEYUP:
      return 0;  // the form's window hands the keys to the framework, which decides
    case FL_SHORTCUT:
    case FL_MOUSEWHEEL:
      return 0;
    case FL_FOCUS: {
      const int taken = Fl_Button::handle(Event);
      // Reported only if FLTK accepted the focus; the loss below is reported whatever FLTK
      // returns.
      if (taken != 0) backend::CoreEvents::FocusReceived(button_);
      return taken;
    }
    case FL_UNFOCUS: {
      const int taken = Fl_Button::handle(Event);
      backend::CoreEvents::FocusLost(button_);
      return taken;
    }
    default:
      return Fl_Button::handle(Event);
  }
}

void ButtonWidget::draw() {
  const bool down = value() != 0;
  fl_draw_box(down ? FL_DOWN_BOX : FL_UP_BOX, x(), y(), w(), h(), ToFlColor(clBtnFace));
  // A button that is not on a form yet has no font to borrow, so a default one serves.
  const TForm* form = button_.ParentForm();
  const TFont font = form != nullptr ? form->Font() : TFont();
  fl_font(ToFlFont(font), ToFlFontSize(font));
  fl_color(ToFlColor(font.Color()));
  // The caption moves one pixel right and down while pressed; the clip keeps a long caption off
  // the two-pixel border.
  const int shift = down ? 1 : 0;
  fl_push_clip(x() + 2, y() + 2, w() - 4, h() - 4);
  // draw_symbols = 0: '@' is an ordinary character in a caption.
  fl_draw(button_.Caption().c_str(), x() + shift, y() + shift, w(), h(), FL_ALIGN_CENTER, nullptr,
          0);
  fl_pop_clip();
  // At 75 by 25 the rectangle is 67 by 17; a side of 8 or less would leave it no size.
  if (Fl::focus() == this && w() > 2 * FocusInset && h() > 2 * FocusInset) {
    fl_color(FL_BLACK);
    fl_line_style(FL_DOT);
    fl_rect(x() + FocusInset, y() + FocusInset, w() - 2 * FocusInset, h() - 2 * FocusInset);
    // The line style is shared by later FLTK drawing, so the dots must be switched off again.
    fl_line_style(0);
  }
}

}  // namespace vcl::fltk
