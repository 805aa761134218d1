/*
 * Manages the children of a control that can hold others, together with their tab order and focus.
 * InsertControl and RemoveControl keep two lists in step: controls_ has every child, tabList_ the
 * windowed ones in tab order. Focus searches flatten the tab lists of the whole subtree, and focus
 * changes are passed to the parent form, which remembers the active control. Both list changes end
 * in ControlChanged, a hook that does nothing here and that scrolling controls override.
 */
#include "framework/TWinControl.h"

#include <algorithm>

#include "framework/TForm.h"
#include "framework/backend/ControlView.h"
#include "runtime/Exception.h"

namespace vcl {

TWinControl::TWinControl(TComponent* AOwner, std::unique_ptr<backend::ControlView> AView)
    : TControl(AOwner, std::move(AView)) {}

TWinControl::~TWinControl() {
  DetachControls();
  // Leave the parent while this is still a TWinControl: it keeps a tab list entry.
  SetParent(nullptr);
}

// The loop relies on SetParent(nullptr) taking the child out of controls_; otherwise it would not
// end.
void TWinControl::DetachControls() {
  while (!controls_.empty()) controls_.back()->SetParent(nullptr);
}

int TWinControl::TabOrder() const {
  // Without a parent there is no list to stand in, so the wanted order waits here until
  // InsertControl applies it.
  if (Parent() == nullptr) return pendingTabOrder_;
  const auto& list = Parent()->tabList_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (Parent() == nullptr) {
    pendingTabOrder_ = Value;
    return;
  }
  auto& list = Parent()->tabList_;
  const int count = static_cast<int>(list.size());
  // Out-of-range values, negative ones included, mean last. The control is erased before it is
  // inserted, so Value is its final index: moving A to 2 in A, B, C gives B, C, A.
  if (Value < 0 || Value >= count) Value = count - 1;
  std::erase(list, this);
  list.insert(list.begin() + Value, this);
}

bool TWinControl::Focused() const {
  return View().HasFocus();
}

bool TWinControl::CanFocus() const {
  const TForm* form = ParentForm();
  if (form == nullptr) return false;
  // The form's own visibility is not tested, so a control on a hidden form can still be chosen as
  // the active one.
  for (const TControl* c = this; c != form; c = c->Parent()) {
    if (!c->Visible()) return false;
  }
  return true;
}

void TWinControl::SetFocus() {
  TForm* form = ParentForm();
  if (form == nullptr) {
    throw runtime::Exception("Control '" + Name() + "' has no parent window");
  }
  if (form != this) form->SetActiveControl(this);
  if (!form->Showing()) throw runtime::Exception("Cannot focus a disabled or invisible window");
  View().TakeFocus();
}

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount()) {
    throw runtime::Exception("List index out of bounds (" + std::to_string(Index) + ")");
  }
  return controls_[static_cast<std::size_t>(Index)];
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* child : tabList_) {
    // Each control comes before its own descendants, so Tab enters a container's children before
    // going on to its next sibling.
    List.push_back(child);
    child->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), Current) - list.begin());
  // A null or unknown Current starts one step outside the wanted end: with five controls, forward
  // starts at 4 and first tries 0, backward starts at 0 and first tries 4.
  if (start == count) start = GoForward ? count - 1 : 0;
  int i = start;
  do {
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* candidate = list[static_cast<std::size_t>(i)];
    // The starting control is tried last, after a full round, so it is returned when no other one
    // qualifies.
    if (candidate->CanFocus() && (!CheckTabStop || candidate->TabStop()) &&
        (!CheckParent || candidate->Parent() == this)) {
      return candidate;
    }
  } while (i != start);
  return nullptr;
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
  if (DeltaX == 0 && DeltaY == 0) return;
  for (TControl* child : controls_) child->MoveBy(DeltaX, DeltaY);
  View().Redraw();
}

void TWinControl::ControlChanged(TControl*) {}

bool TWinControl::KeyDown(TKey, TShiftState) {
  return false;
}

bool TWinControl::KeyUp(TKey, TShiftState) {
  return false;
}

void TWinControl::FocusReceived() {
  TForm* form = ParentForm();
  // Keeps the form's active control right when the focus arrives by some way other than
  // SetActiveControl.
  if (form != nullptr && form != this) form->ControlFocused(this);
}

void TWinControl::InsertControl(TControl* Control) {
  controls_.push_back(Control);
  Control->parent_ = this;
  if (auto* win = dynamic_cast<TWinControl*>(Control)) {
    tabList_.push_back(win);
    // SetTabOrder needs both the parent and the list entry set above. A negative pending order
    // leaves the control last.
    if (win->pendingTabOrder_ >= 0) win->SetTabOrder(win->pendingTabOrder_);
    win->pendingTabOrder_ = -1;
  }
  Control->RememberDesignBounds();
  View().AttachChild(Control->View());
  Control->View().Place();
  Control->Invalidate();
  ControlChanged(Control);
}

void TWinControl::RemoveControl(TControl* Control) {
  Control->Invalidate();
  // Comes before the child is unlinked, because the form follows parent pointers to see whether
  // its active control is leaving too.
  if (TForm* form = ParentForm()) form->ControlRemoved(Control);
  std::erase(controls_, Control);
  // By address: a control leaving from its destructor is no longer of its derived type.
  std::erase_if(tabList_, [Control](TWinControl* w) { return w == Control; });
  Control->parent_ = nullptr;
  View().DetachChild(Control->View());
  Control->View().Place();
  // Runs last, so an override that measures the children no longer counts the removed one.
  ControlChanged(Control);
}

}  // namespace vcl
