#pragma once

#include "framework/backend/ControlView.h"
#include "framework/drawn/Node.h"

namespace vcl::drawn {

// A control's view that the core draws: the interface the control's class talks to, and the
// node its form paints. What every drawn view shares; one template over the interface each
// implements, with the node beside it as a second base.
template <class Interface>
class ControlView : public Interface, public Node {
 public:
  explicit ControlView(TControl& Control) : Node(Control) {}

  backend::NativeView& Native() override { return *this; }
  // A drawn container finds its children through the control tree: nothing to keep.
  void AttachChild(backend::ControlView&) override {}
  void DetachChild(backend::ControlView&) override {}
  backend::Point ChildOrigin() const override;

  // The control's state is read when painting; the areas it leaves and takes are repainted by
  // the control itself (Invalidate).
  void Place() override {}
  void Invalidate() override;
  void Redraw() override;
  void TakeFocus() override;
  bool HasFocus() const override;
};

}  // namespace vcl::drawn
