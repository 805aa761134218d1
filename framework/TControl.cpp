/*
 * Stores a control's bounds and visibility and passes changes on to its platform view and its
 * parent. SetBounds and SetVisible invalidate before and after the change and then notify the
 * parent, while MoveBy only places the view. Design bounds are kept apart from the current ones,
 * so that repeated scaling starts from the same numbers.
 */
#include "framework/TControl.h"

#include "framework/TForm.h"
#include "framework/TWinControl.h"
#include "framework/backend/ControlView.h"

namespace vcl {

TControl::TControl(TComponent* AOwner, std::unique_ptr<backend::ControlView> AView)
    : TComponent(AOwner), view_(std::move(AView)) {}

TControl::~TControl() {
  // Detaches while view_ still exists, since members are destroyed only after this body.
  SetParent(nullptr);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (ALeft == left_ && ATop == top_ && AWidth == width_ && AHeight == height_) return;
  Invalidate();  // the old area
  StoreBounds(ALeft, ATop, AWidth, AHeight);
  // Reads the stored fields, so it has to come after StoreBounds.
  RememberDesignBounds();
  view_->Place();
  Invalidate();
  if (parent_ != nullptr) parent_->ControlChanged(this);
}

void TControl::RememberDesignBounds() {
  const TForm* form = parent_ != nullptr ? ParentForm() : nullptr;
  // Bounds set by the form's own scaling must not replace the design bounds they start from.
  if (form != nullptr && form->Scaling()) return;
  // Stored positions include scrolling: a top_ of 10 with a scroll offset of 30 gives 40 before
  // conversion to design units.
  const backend::Point scrolled = parent_ != nullptr ? parent_->ScrollOffset() : backend::Point{};
  const backend::Rect bounds{left_ + scrolled.x, top_ + scrolled.y, width_, height_};
  designBounds_ = form != nullptr ? form->ToDesign(bounds) : bounds;
}

void TControl::StoreBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
}

void TControl::MoveBy(int DeltaX, int DeltaY) {
  // The design bounds are unscrolled, so scrolling leaves them alone.
  left_ += DeltaX;
  top_ += DeltaY;
  view_->Place();
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == parent_) return;
  if (parent_ != nullptr) parent_->RemoveControl(this);
  if (AParent != nullptr) AParent->InsertControl(this);
}

void TControl::SetVisible(bool Value) {
  if (Value == visible_) return;
  Invalidate();
  visible_ = Value;
  view_->Place();
  Invalidate();
  if (parent_ != nullptr) parent_->ControlChanged(this);
}

void TControl::Invalidate() {
  view_->Invalidate();
}

TColor TControl::Color() const {
  return parent_ != nullptr ? parent_->Color() : clBtnFace;
}

TForm* TControl::ParentForm() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_) {
    if (auto* form = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(form);
  }
  return nullptr;
}

}  // namespace vcl
