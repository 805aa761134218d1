#pragma once

#include <vector>

#include "framework/TControl.h"

namespace vcl {

// A control that can hold the keyboard focus and contain other controls.
class TWinControl : public TControl {
 public:
  ~TWinControl() override;

  // Position among the parent's windowed children for Tab; -1 without a parent.
  int TabOrder() const;
  // Out-of-range values move the control to the end, as the original framework does.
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

  // Scrolls the children by the given amounts (positive moves them right/down).
  void ScrollBy(int DeltaX, int DeltaY);

  // The framework calls this when a child's bounds or visibility changed.
  virtual void ControlChanged(TControl* Child);

 protected:
  TWinControl(TComponent* AOwner, std::unique_ptr<detail::ControlView> AView);

 private:
  friend class TControl;
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
};

}  // namespace vcl
