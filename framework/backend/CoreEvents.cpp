/*
 * Forwards what a view reports to a method of the form, control or application concerned, running
 * it inside GuardedCall. The class holds no state. Lambdas that capture do so by reference, which
 * relies on GuardedCall running them before it returns.
 */
#include "framework/backend/CoreEvents.h"

#include "framework/TApplication.h"
#include "framework/TButton.h"
#include "framework/TForm.h"
#include "framework/backend/GuardedCall.h"

namespace vcl::backend {

// The leading true is the answer when the form's handler throws.
bool CoreEvents::KeyDown(TForm& Form, TKey Key, TShiftState Shift) {
  return GuardedCall(true, [&] { return Form.KeyDown(Key, Shift); });
}

bool CoreEvents::KeyUp(TForm& Form, TKey Key, TShiftState Shift) {
  return GuardedCall(true, [&] { return Form.KeyUp(Key, Shift); });
}

void CoreEvents::Activated(TForm& Form) {
  GuardedCall([&] { Form.Activate(); });
}

// TWinControl keeps this method and FocusLost private and befriends this class, so a view reports
// focus changes through here.
void CoreEvents::FocusReceived(TWinControl& Control) {
  GuardedCall([&] { Control.FocusReceived(); });
}

void CoreEvents::FocusLost(TWinControl& Control) {
  GuardedCall([&] { Control.FocusLost(); });
}

void CoreEvents::Clicked(TButton& Button) {
  GuardedCall([&] { Button.MouseClicked(); });
}

void CoreEvents::ScrollBarAction(TScrollingWinControl& Control, TScrollBarKind Bar,
                                 TScrollCode Code, int Pos) {
  // Whatever is not sbHorizontal goes to the vertical bar. Code and Pos pass through unchanged.
  GuardedCall([&] {
    (Bar == TScrollBarKind::sbHorizontal ? Control.HorzScrollBar() : Control.VertScrollBar())
        .ScrollMessage(Code, Pos);
  });
}

void CoreEvents::ClientResized(TScrollingWinControl& Control) {
  GuardedCall([&] { Control.UpdateScrollBars(); });
}

void CoreEvents::WindowResized(TForm& Form, int ClientWidth, int ClientHeight) {
  GuardedCall([&] { Form.WindowResized(ClientWidth, ClientHeight); });
}

void CoreEvents::WindowMoved(TForm& Form, Point ClientOrigin) {
  GuardedCall([&] { Form.WindowMoved(ClientOrigin); });
}

void CoreEvents::ScaleChanged(TForm& Form, int PixelsPerInch) {
  GuardedCall([&] { Form.ScaleTo(PixelsPerInch); });
}

void CoreEvents::CloseRequested(TForm& Form) {
  GuardedCall([&] { Form.Close(); });
}

void CoreEvents::QuitRequested() {
  GuardedCall([] {
    // While there is no application object, the request is dropped.
    if (Application != nullptr) Application->Terminate();
  });
}

}  // namespace vcl::backend
