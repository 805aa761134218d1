#pragma once

#include <memory>

#include "framework/TColor.h"
#include "framework/TComponent.h"
#include "framework/backend/Geometry.h"

namespace vcl {

class TWinControl;
class TForm;
namespace backend {
class ControlView;  // the toolkit side of a control (framework/backend/)
}

// A visual element placed in a parent's client area. Left/Top are relative to that area.
class TControl : public TComponent {
 public:
  ~TControl() override;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int Value) { SetBounds(Value, top_, width_, height_); }
  void SetTop(int Value) { SetBounds(left_, Value, width_, height_); }
  void SetWidth(int Value) { SetBounds(left_, top_, Value, height_); }
  void SetHeight(int Value) { SetBounds(left_, top_, width_, Value); }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* AParent);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool Value);

  // Marks the control for repainting, its background erased first.
  void Invalidate();

  virtual int ClientWidth() const { return width_; }
  virtual int ClientHeight() const { return height_; }

  // The form this control sits on (itself for a form), or nullptr.
  TForm* ParentForm() const;
  // The colour its background is drawn in: its parent's (clBtnFace without one), unless the
  // control has its own.
  virtual TColor Color() const;

  // Framework internals: the platform side of this control.
  backend::ControlView& View() const { return *view_; }
  // The bounds at the form's designed text height, unscrolled: where every scaling starts.
  const backend::Rect& DesignBounds() const { return designBounds_; }

 protected:
  TControl(TComponent* AOwner, std::unique_ptr<backend::ControlView> AView);

  // Moves the control without notifying the parent (used by scrolling).
  void MoveBy(int DeltaX, int DeltaY);
  // Record state that the toolkit changed; nothing is moved or repainted.
  void StoreBounds(int ALeft, int ATop, int AWidth, int AHeight);
  void StoreVisible(bool Value) { visible_ = Value; }

 private:
  friend class TWinControl;

  // The bounds set from outside the form's scaling become the design bounds.
  void RememberDesignBounds();

  std::unique_ptr<backend::ControlView> view_;
  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  backend::Rect designBounds_;
};

}  // namespace vcl
