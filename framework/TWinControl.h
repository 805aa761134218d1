#pragma once

#include <vector>

#include "framework/TControl.h"
#include "framework/TKey.h"

namespace vcl {
namespace backend {
class CoreEvents;
}

// A control that can hold the keyboard focus and contain other controls.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  // Position among the parent's windowed children for Tab; -1 without a parent.
  int TabOrder() const;
  // Out-of-range values move the control to the end rather than fail: a form description
  // that numbers more controls than the parent holds still loads.
  void SetTabOrder(int Value);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool Value) { tabStop_ = Value; }

  bool Focused() const;
  void SetFocus();
  // Visible along its parent chain, on a form that is showing.
  virtual bool CanFocus() const;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int Index) const;

  // Windowed children in tab order.
  const std::vector<TWinControl*>& TabList() const { return tabList_; }
  // Every windowed control inside, depth first, each followed by its own.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  // The next control after Current in tab order (wrapping) that can take the focus and,
  // when asked, is a tab stop and a direct child; nullptr when there is none.
  TWinControl* FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop,
                               bool CheckParent) const;

  // Scrolls the children by the given amounts (positive moves them right/down).
  void ScrollBy(int DeltaX, int DeltaY);
  // How far the children are scrolled: what their Left and Top lack of the unscrolled ones.
  virtual backend::Point ScrollOffset() const { return {}; }

  // The framework calls this when a child's bounds or visibility changed.
  virtual void ControlChanged(TControl* Child);

 protected:
  TWinControl(TComponent* AOwner, std::unique_ptr<backend::ControlView> AView);
  // Takes the children out, leaving them without a parent (before a container goes).
  void DetachControls();

 private:
  friend class TControl;
  friend class TForm;  // hands keys to the focused control
  friend class backend::CoreEvents;

  // Keys reach the focused control first (TForm::KeyDown, KeyUp); true when it used the key.
  virtual bool KeyDown(TKey Key, TShiftState Shift);
  virtual bool KeyUp(TKey Key, TShiftState Shift);
  // The control's window took the keyboard focus, or lost it.
  void FocusReceived();
  virtual void FocusLost() {}

  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
  int pendingTabOrder_ = -1;  // set before the control had a parent
};

}  // namespace vcl
