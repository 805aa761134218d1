#pragma once

#include "framework/TControlScrollBar.h"
#include "framework/TKey.h"
#include "framework/backend/Geometry.h"

namespace vcl {
class TButton;
class TForm;
class TScrollingWinControl;
class TWinControl;
}  // namespace vcl

namespace vcl::backend {

// Everything a view reports to the core: keys, focus, clicks, the user's actions on scroll
// bars, a window moved, sized or rescaled from outside, and closing. Each call is guarded: an
// error goes to the application's central handling and never unwinds into the platform.
class CoreEvents {
 public:
  // A key went down (auto-repeat: again) or up while Form's window had the keyboard. True when
  // the core used it, or when acting on it failed: a key must not be offered twice.
  static bool KeyDown(TForm& Form, TKey Key, TShiftState Shift);
  static bool KeyUp(TForm& Form, TKey Key, TShiftState Shift);

  // Form's window got the keyboard focus.
  static void Activated(TForm& Form);
  // Control took the keyboard focus, or lost it.
  static void FocusReceived(TWinControl& Control);
  static void FocusLost(TWinControl& Control);

  // The user pressed and released Button with the mouse (or the platform's own key for it); a
  // push of Space held meanwhile ends with this click.
  static void Clicked(TButton& Button);

  // The user acted on one of Control's scroll bars; Pos is the thumb's release point.
  static void ScrollBarAction(TScrollingWinControl& Control, TScrollBarKind Bar, TScrollCode Code,
                              int Pos = 0);
  // The room Control's children have changed size (a bar came or went natively).
  static void ClientResized(TScrollingWinControl& Control);

  // Form's window was sized, or moved, from outside (the user, the window manager): its client
  // area's size, and its corner on the screen.
  static void WindowResized(TForm& Form, int ClientWidth, int ClientHeight);
  static void WindowMoved(TForm& Form, Point ClientOrigin);
  // Form's window now shows on a screen of another resolution (96 × its scale).
  static void ScaleChanged(TForm& Form, int PixelsPerInch);
  // The user asked to close Form's window (its frame's close button, its system menu).
  static void CloseRequested(TForm& Form);
  // The platform asked the whole program to end.
  static void QuitRequested();
};

}  // namespace vcl::backend
