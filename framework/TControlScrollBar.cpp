/*
 * Holds the position of one scroll bar and shifts the children of its control to match. Commands
 * arrive through SetPosition and layout results through Update; both end in ScrollTo, which clamps
 * the value and moves the children by the difference. SetPosition then has the bars shown again,
 * while Update leaves that to its caller.
 */
#include "framework/TControlScrollBar.h"

#include <algorithm>

#include "framework/TScrollingWinControl.h"

namespace vcl {

TControlScrollBar::TControlScrollBar(TScrollingWinControl& Control, TScrollBarKind Kind)
    : control_(Control), kind_(Kind) {}

int TControlScrollBar::MaxPosition() const {
  return shown_ ? std::max(0, range_ - visible_) : 0;
}

bool TControlScrollBar::ScrollTo(int Value) {
  Value = std::clamp(Value, 0, MaxPosition());
  // Contents move against the position: going from 10 to 30 gives -20, so the children shift left
  // or up.
  const int delta = position_ - Value;
  if (delta == 0) return false;
  position_ = Value;
  if (kind_ == TScrollBarKind::sbHorizontal) {
    control_.ScrollBy(delta, 0);
  } else {
    control_.ScrollBy(0, delta);
  }
  return true;
}

void TControlScrollBar::SetPosition(int Value) {
  if (!ScrollTo(Value)) return;
  control_.ShowScrollBars();
}

void TControlScrollBar::Update(int Range, int Visible, bool Shown) {
  // MaxPosition reads all three, so they are stored before ScrollTo clamps: range 500 with 200
  // visible allows at most 300, and a hidden bar allows 0.
  range_ = Range;
  visible_ = Visible;
  shown_ = Shown;
  // The position the user chose stays while it is still valid.
  ScrollTo(position_);
}

void TControlScrollBar::ScrollMessage(TScrollCode Code, int Pos) {
  switch (Code) {
    case TScrollCode::scLineUp:
      SetPosition(position_ - increment_);
      break;
    case TScrollCode::scLineDown:
      SetPosition(position_ + increment_);
      break;
    case TScrollCode::scPageUp:
      SetPosition(position_ - visible_);
      break;
    case TScrollCode::scPageDown:
      SetPosition(position_ + visible_);
      break;
    case TScrollCode::scPosition:
      SetPosition(Pos);
      break;
    case TScrollCode::scTop:
      SetPosition(0);
      break;
    case TScrollCode::scBottom:
      SetPosition(MaxPosition());
      break;
  }
}

}  // namespace vcl
