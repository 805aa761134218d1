#pragma once

#include <string>

#include "framework/ShowState.h"
#include "framework/TColor.h"
#include "framework/TFont.h"
#include "framework/TScrollingWinControl.h"

namespace vcl {
namespace backend {
class FormView;
}

// A top-level window whose layout is streamed from the form description named after its class.
// Left/Top/Width/Height are the outer geometry, frame and caption bar included; the window's
// view places its client area, which the frame leaves inside them.
class TForm : public TScrollingWinControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  // Streams the form description of the dynamic class (see TPublished.h).
  void AfterConstruction() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& Value);
  TColor Color() const override { return color_; }
  void SetColor(TColor Value);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

  // Stored with the description: the resolution and text height it was designed at.
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int Value) { pixelsPerInch_ = Value; }
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int Value) { textHeight_ = Value; }
  bool OldCreateOrder() const { return oldCreateOrder_; }
  void SetOldCreateOrder(bool Value) { oldCreateOrder_ = Value; }

  void Show();
  void ShowWithState(ShowState State);
  void Hide();
  void SetVisible(bool Value) override;
  // Hides the form; closing the application's main form terminates the application.
  void Close();
  bool Showing() const;

  // The control that has, or gets when the form is activated, the keyboard focus.
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* Control);
  // Focuses the next control: with CheckTabStop (Tab) the next tab stop anywhere on the
  // form, without it (arrow keys) the next direct child that can take the focus.
  void SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop);

  // Scales the font for a screen of PixelsPerInch (96 × its scale) and the controls by the new
  // text height over the designed one. The window's own size stays. Every scaling starts again
  // from the values the form was designed with, so scales may come and go without drift. The
  // form is scaled to its window's screen once its description is read.
  void ScaleTo(int PixelsPerInch);

  // Framework internals: the window's view, and where its client area is on the screen: the
  // form's bounds less the window's frame.
  backend::FormView& FormView() const { return view_; }
  backend::Rect WindowClient() const;
  // The bounds Bounds would have at the designed text height.
  backend::Rect ToDesign(const backend::Rect& Bounds) const;
  // True while ScaleTo moves the controls: those moves are no design changes.
  bool Scaling() const { return scaling_; }

 private:
  friend class TWinControl;  // tells which control took the focus, or left
  friend class backend::CoreEvents;

  // The keys the form's window receives. The focused control gets the key first; then Tab and
  // Shift+Tab move the focus among the tab stops and the arrows among the form's direct
  // children. True when the key was used.
  bool KeyDown(TKey Key, TShiftState Shift) override;
  bool KeyUp(TKey Key, TShiftState Shift) override;
  void Activate();  // the window got the focus
  void ControlFocused(TWinControl* Control);
  void ControlRemoved(TControl* Control);
  // The window was sized or moved from outside (user, window manager).
  void WindowResized(int ClientWidth, int ClientHeight);
  void WindowMoved(backend::Point ClientOrigin);
  // Keeps the values the description set, from which every scaling starts.
  void RememberDesign();
  void ScaleControls(TWinControl& Parent, int TextHeight);

  TForm(TComponent* AOwner, backend::FormView* AView);
  // The active control when it holds the keyboard focus now, else null.
  TWinControl* FocusedControl() const;

  backend::FormView& view_;
  std::string caption_;
  TColor color_ = clBtnFace;
  TFont font_;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  bool oldCreateOrder_ = false;
  TWinControl* activeControl_ = nullptr;
  // What the description set: resolution, text height and font height.
  bool designed_ = false;
  int designPixelsPerInch_ = 96;
  int designTextHeight_ = 13;
  int designFontHeight_ = -11;
  bool scaling_ = false;
};

}  // namespace vcl
