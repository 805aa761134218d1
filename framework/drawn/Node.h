#pragma once

#include "framework/backend/Geometry.h"
#include "framework/backend/NativeView.h"

namespace vcl {
class TControl;
namespace backend {
class GraphicsDriver;
}
}  // namespace vcl

namespace vcl::drawn {

class FormView;
struct PointerHit;

// The drawn side of one control: where it lies on its form's surface, how it paints itself and
// what takes a press on it. Every drawn view is one; a container reaches its children's
// through their views (TControl::View().Native()).
class Node : public backend::NativeView {
 public:
  explicit Node(TControl& Control) : control_(Control) {}

  TControl& Control() const { return control_; }
  // The drawn view of Control (made by the core for a surface backend).
  static Node& Of(const TControl& Control);

  // The control's box on its form's surface; empty while it has no form.
  backend::Rect Bounds() const;
  // The part of it that shows: inside its parents' client areas.
  backend::Rect VisibleBounds() const;
  // The drawn form it sits on (itself for a form), or null.
  FormView* Form() const;
  // Visible itself and along its parents up to its form.
  bool Showing() const;

  // Paints the control inside Area, which the graphics are clipped to.
  virtual void Paint(backend::GraphicsDriver& Graphics, const backend::Rect& Area) = 0;
  // What takes a press at At (surface coordinates): nothing by default.
  virtual PointerHit TargetAt(backend::Point At);

 protected:
  // Area of the form's surface is to be painted again.
  void Repaint(const backend::Rect& Area) const;

 private:
  TControl& control_;
};

}  // namespace vcl::drawn
