#pragma once

#include "framework/TScrollingWinControl.h"

namespace vcl {

// A sunken frame that scrolls its controls with automatic scroll bars. Not a tab stop.
class TScrollBox : public TScrollingWinControl {
 public:
  explicit TScrollBox(TComponent* AOwner);
};

}  // namespace vcl
