#pragma once

#include "framework/TControlScrollBar.h"
#include "framework/backend/ScrollingView.h"
#include "framework/backend/win32/ContainerWindow.h"

namespace vcl {
class TWinControl;
}

namespace vcl::win32 {

// What a form's and a scroll box's views share: children move into the container's window,
// and the window's own scroll bars show the control's two scroll bar models. The contents'
// extent decides which bars show; a bar takes its thickness from the other direction.
class ScrollingContainer : public virtual backend::ScrollingView {
 public:
  explicit ScrollingContainer(TWinControl& Control) : control_(Control) {}

  virtual ContainerWindow& Container() const = 0;
  virtual TControlScrollBar& Horz() const = 0;
  virtual TControlScrollBar& Vert() const = 0;

  void AttachChild(backend::ControlView& Child) override;
  void DetachChild(backend::ControlView& Child) override;
  backend::Point ChildOrigin() const override { return {}; }
  backend::Rect ClientBox() const override;
  void ChildrenChanged() override;
  void ScrollPositionChanged() override;
  void Redraw() override;

 protected:
  // Connects the window's scroll bars and size changes to the models; derived views call it
  // once their window exists.
  void ConnectWindow();

 private:
  void ShowBars();

  TWinControl& control_;
};

}  // namespace vcl::win32
