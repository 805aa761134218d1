/*
 * Works out where a control lies on its form's surface and whether it shows, from the control tree
 * on each call. Nothing is cached, so moving or reparenting a control needs no update here.
 */
#include "framework/drawn/Node.h"

#include "framework/TForm.h"
#include "framework/TScrollingWinControl.h"
#include "framework/TWinControl.h"
#include "framework/backend/ControlView.h"
#include "framework/drawn/FormView.h"
#include "framework/drawn/PointerTarget.h"

namespace vcl::drawn {

Node& Node::Of(const TControl& Control) {
  // Every view of a program comes from the backend it runs on; this one draws in the core.
  return static_cast<Node&>(Control.View().Native());
}

backend::Rect Node::Bounds() const {
  const TWinControl* parent = control_.Parent();
  if (parent == nullptr) return {};
  // Offsets add up through the parents: a child at (5, 7) in a container whose origin is (10, 20)
  // lies at (15, 27).
  const backend::Point origin = parent->View().ChildOrigin();
  return {origin.x + control_.Left(), origin.y + control_.Top(), control_.Width(),
          control_.Height()};
}

backend::Rect Node::VisibleBounds() const {
  backend::Rect visible = Bounds();
  for (const TWinControl* parent = control_.Parent(); parent != nullptr && !visible.Empty();
       parent = parent->Parent()) {
    // Only scrolling parents narrow the box; other containers are passed over.
    if (const auto* scrolling = dynamic_cast<const TScrollingWinControl*>(parent)) {
      visible = Intersection(visible, scrolling->ClientBox());
    }
  }
  return visible;
}

FormView* Node::Form() const {
  TForm* form = control_.ParentForm();
  return form != nullptr ? static_cast<FormView*>(&Of(*form)) : nullptr;
}

bool Node::Showing() const {
  const TForm* form = control_.ParentForm();
  if (form == nullptr) return false;
  // Stops before the form, whose own Visible is not read: controls on a hidden form can still
  // count as showing.
  for (const TControl* c = &control_; c != form; c = c->Parent()) {
    if (!c->Visible()) return false;
  }
  return true;
}

PointerHit Node::TargetAt(backend::Point) {
  return {};
}

void Node::Repaint(const backend::Rect& Area) const {
  if (FormView* form = Form()) form->Repaint(Area);
}

}  // namespace vcl::drawn
